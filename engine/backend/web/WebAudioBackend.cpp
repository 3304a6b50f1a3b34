/*
 * Forwards audio calls to the page and keeps no state of its own: the voice number Play returns is
 * the handle for later stop, query and volume calls.
 */
#include "engine/backend/web/WebAudioBackend.h"

#include <algorithm>

#include "engine/backend/web/WebBridge.h"

namespace engine::web {

int WebAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    // The page receives volumes within 0 to 1; 1.5 becomes 1.
    return tw_audio_play(clip.path().c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::Stop(int voice) {
    tw_audio_stop(voice);
}

bool WebAudioBackend::IsPlaying(int voice) const {
    return tw_audio_playing(voice) != 0;
}

void WebAudioBackend::SetVolume(int voice, float volume) {
    tw_audio_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::SetMasterVolume(float volume) {
    tw_audio_master(std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::SetPaused(bool paused) {
    tw_audio_pause(paused ? 1 : 0);
}

}  // namespace engine::web
