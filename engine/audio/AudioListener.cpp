/*
 * Forwards the global volume to the current engine's AudioSystem, which clamps and keeps it; no
 * state lives here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerVolume(volume);
}

}  // namespace engine
