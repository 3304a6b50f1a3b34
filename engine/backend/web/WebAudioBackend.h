#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine::web {

/// Sounds through the page's Web Audio: a clip's file from the packed resources is decoded once
/// and played through one gain per voice into a master gain. Browsers start audio only after a
/// user gesture, so voices started before the first touch or click play silently (and count as
/// finished). Pausing suspends the audio context.
class WebAudioBackend : public AudioBackend {
  public:
    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Update(double) override {}
};

}  // namespace engine::web
