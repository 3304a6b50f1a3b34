#pragma once

namespace engine {

/// The global volume every sound of the current engine passes through (0 mutes all).
class AudioListener {
  public:
    /// The global volume 0..1; 1 without an engine.
    static float volume();
    /// Sets the global volume (clamped to 0..1); nothing without an engine.
    static void SetVolume(float volume);
};

}  // namespace engine
