#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays one clip at a time on its object: clip, loop, volume, Play, Stop, isPlaying.
/// Giving it another clip stops what it plays; switching it off or destroying it stops it too.
class AudioSource : public Component {
  public:
    /// The clip; may be null.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Sets the clip (null removes it); a playing sound stops unless it is the same clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// Starts again from the beginning when playing; default not looping.
    bool loop() const { return loop_; }
    /// Sets looping; applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    /// Volume 0..1; default 1.
    float volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1); a playing sound follows at once.
    void SetVolume(float volume);

    /// Plays the clip from its start (restarting it when playing). Without a clip, or while the
    /// source is switched off or its object inactive, nothing plays (a warning is logged).
    void Play();
    /// Stops the sound; nothing when silent.
    void Stop();
    /// True while the clip sounds: for its length, or until stopped when looping.
    bool isPlaying() const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    int voice_ = 0;
};

}  // namespace engine
