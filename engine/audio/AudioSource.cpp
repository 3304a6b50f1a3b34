/*
 * Controls a single backend voice through voice_, where 0 means none. Play replaces the voice;
 * Stop, a different clip, disabling and destroying end it. A sound that runs out leaves its old id
 * in voice_, so isPlaying has to ask the backend instead of testing the id alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A component without an engine of its own falls back to the current one; with neither, callers
// get null and must check for it.
AudioBackend* BackendOf(const Component& c) {
    Engine* engine = c.engine() ? c.engine() : Engine::Current();
    return engine ? &AudioSystem::Of(*engine).backend() : nullptr;
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) {
        if (AudioBackend* backend = BackendOf(*this)) backend->SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource --> Play without a clip", gameObject()->name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource --> cannot play " + clip_->name() +
                         ": the source is switched off or its object is inactive",
                     gameObject()->name());
        return;
    }
    AudioBackend* backend = BackendOf(*this);
    if (!backend) return;
    // Once voice_ is overwritten the old voice could no longer be stopped from here, and a looping
    // one would sound on.
    if (voice_ != 0) backend->Stop(voice_);
    // A backend that cannot play returns 0, which leaves the source silent.
    voice_ = backend->Play(*clip_, loop_, volume_);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (AudioBackend* backend = BackendOf(*this)) backend->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0) return false;
    AudioBackend* backend = BackendOf(*this);
    return backend && backend->IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
