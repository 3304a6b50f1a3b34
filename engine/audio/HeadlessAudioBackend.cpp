#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

int HeadlessAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    // A clip of no length still gets a voice: it ends at the next frame.
    int id = nextId_++;
    voices_[id] = Voice{clip.length(), loop, volume};
    return id;
}

void HeadlessAudioBackend::Stop(int voice) {
    voices_.erase(voice);
}

bool HeadlessAudioBackend::IsPlaying(int voice) const {
    return voices_.count(voice) != 0;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

float HeadlessAudioBackend::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void HeadlessAudioBackend::Update(double dt) {
    if (paused_ || dt <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.loop) v.remaining -= dt;
        // A small tolerance so a clip of 0.25 s ends on the frame at 0.25 s despite rounding.
        if (!v.loop && v.remaining <= 1e-9) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
