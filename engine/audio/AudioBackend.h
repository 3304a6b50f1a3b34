#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

/// Where sounds actually play: SDL_mixer in the window, virtual time when headless.
/// A "voice" is one playing of one clip; ids are never reused within a backend.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts the clip at `volume` (0..1), looping when `loop`; returns the voice id (> 0), or 0
    /// when the sound cannot play (the backend logs why).
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    /// Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(int voice) = 0;
    /// True while the voice is sounding (a looping voice until stopped).
    virtual bool IsPlaying(int voice) const = 0;
    /// Changes the volume (0..1) of a playing voice.
    virtual void SetVolume(int voice, float volume) = 0;
    /// Global volume (0..1) applied on top of every voice.
    virtual void SetMasterVolume(float volume) = 0;
    /// Holds or releases every voice (the app in the background).
    virtual void SetPaused(bool paused) = 0;
    /// Called once a frame with the unscaled seconds since the last frame.
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

}  // namespace engine
