#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    // A driver named in SDL_AUDIODRIVER is the only one tried (tests use "dummy"). Otherwise the
    // real drivers in SDL's order: ALSA, sndio and OSS are skipped on a machine without their
    // device nodes, where they only fill stderr with complaints; "disk" and "dummy" make no sound.
    std::vector<std::string> drivers;
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    bool explicitDriver = asked && *asked;
    if (explicitDriver) {
        drivers.emplace_back(asked);
    } else {
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
            drivers.emplace_back(SDL_GetAudioDriver(i));
    }
    std::string tried;
    bool opened = false;
    for (const std::string& name : drivers) {
        if (opened) break;
        if (!explicitDriver && (name == "disk" || name == "dummy")) continue;
        if (!explicitDriver && (name == "alsa" || name == "sndio") &&
            !std::filesystem::exists("/dev/snd")) {
            continue;
        }
        if (!explicitDriver && name == "dsp" && !std::filesystem::exists("/dev/dsp")) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            tried += (tried.empty() ? "" : ", ") + name + " (" + SDL_GetError() + ")";
            continue;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            opened = true;
        } else {
            tried += (tried.empty() ? "" : ", ") + name + " (" + Mix_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!opened) {
        error = "no audio device" + (tried.empty() ? std::string(" found") : ": " + tried);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channelOwner_.assign(kChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const void* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.path());
    if (it == chunks_.end()) {
        auto chunk = std::make_shared<Chunk>();
        chunk->chunk = Mix_LoadWAV(clip.path().c_str());
        if (!chunk->chunk) {
            Log::Error("audio clip " + clip.path() + " cannot be decoded: " + Mix_GetError());
        }
        it = chunks_.emplace(clip.path(), std::move(chunk)).first;
    }
    return it->second->chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    auto* chunk = static_cast<Mix_Chunk*>(const_cast<void*>(ChunkFor(clip)));
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: take the one of the oldest voice, as a phone mixer would.
        auto oldest = voices_.begin();
        if (oldest == voices_.end()) return 0;
        Mix_HaltChannel(oldest->second.channel);
        channel = Mix_PlayChannel(oldest->second.channel, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Warning(std::string("audio: cannot play ") + clip.name() + ": " + Mix_GetError());
            return 0;
        }
    }
    Mix_Volume(channel, MixVolume(volume));
    if (int previous = channelOwner_[static_cast<std::size_t>(channel)]) voices_.erase(previous);
    int id = nextId_++;
    voices_[id] = Voice{channel, chunk};
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
    voices_.erase(it);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return Mix_Playing(it->second.channel) != 0 &&
           Mix_GetChunk(it->second.channel) == it->second.chunk;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlAudioBackend::Update(double) {
    // Forget voices whose channel has finished, so their channel can be reused cleanly.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Mix_Playing(it->second.channel) == 0 && Mix_Paused(it->second.channel) == 0) {
            channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
