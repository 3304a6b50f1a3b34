#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

/// The audio of one engine: the backend that plays (headless until the app installs another),
/// the global listener volume and the pause state. Hung on the engine as a service; its frame
/// hook advances the backend at the start of every frame with the unscaled frame time.
class AudioSystem {
  public:
    /// Makes the system for `engine` with a HeadlessAudioBackend and adds its frame hook.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system of `engine`, made on first use.
    static AudioSystem& Of(Engine& engine);
    /// The system of the current engine; nullptr when no engine lives.
    static AudioSystem* Current();

    /// Replaces the backend (sounds of the old one stop); the listener volume carries over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend in use; valid until SetBackend.
    AudioBackend& backend() { return *backend_; }

    /// Global volume 0..1 applied over every source; default 1.
    float listenerVolume() const { return listenerVolume_; }
    /// Sets the global volume (clamped to 0..1).
    void SetListenerVolume(float volume);
    /// Holds every sound while the app is in the background.
    void SetPaused(bool paused);
    /// True while paused.
    bool paused() const { return paused_; }

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
    bool paused_ = false;
    int hook_ = 0;
};

}  // namespace engine
