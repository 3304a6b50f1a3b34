#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays sounds in time only: a voice is playing for its clip's length of unscaled time (while
/// the app is not paused), a looping voice until it is stopped. Used headless, in tests, and when
/// the machine has no audio device.
class HeadlessAudioBackend : public AudioBackend {
  public:
    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Update(double unscaledDeltaSeconds) override;

    /// Volume of a voice as last set (0 for unknown voices), for tests.
    float VoiceVolume(int voice) const;
    /// The global volume as last set; default 1.
    float masterVolume() const { return masterVolume_; }
    /// Number of voices sounding now.
    int PlayingCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        double remaining = 0;  // seconds left; ignored when looping
        bool loop = false;
        float volume = 1;
    };
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
