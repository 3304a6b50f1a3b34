#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<HeadlessAudioBackend>()) {
    // Input is the first hook of a frame: a sound started during frame N has its first time
    // taken off in frame N+1, so it ends on the first frame at or after start + length.
    hook_ = engine_.AddPhaseHook(FramePhase::Input, [this] {
        backend_->Update(static_cast<double>(Time::unscaledDeltaTime()));
    });
}

AudioSystem::~AudioSystem() {
    engine_.RemovePhaseHook(hook_);
}

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (AudioSystem* existing = engine.Service<AudioSystem>()) return *existing;
    return engine.SetService(std::make_unique<AudioSystem>(engine));
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &Of(*engine) : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<HeadlessAudioBackend>();
    backend_ = std::move(backend);
    backend_->SetMasterVolume(listenerVolume_);
    backend_->SetPaused(paused_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(listenerVolume_);
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

}  // namespace engine
