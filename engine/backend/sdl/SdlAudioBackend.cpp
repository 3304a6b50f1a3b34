#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace engine::sdl {

// The SDL_mixer functions the backend calls, looked up in the library loaded at Open. Once
// loaded, the library stays for the rest of the process (RTLD_NODELETE), as a linked one would:
// its decoders keep state of their own that must not be unmapped.
struct SdlAudioBackend::Mixer {
    // decltype takes only the type from the header and does not call for the symbol, so the
    // program need not link SDL_mixer. A function added here also needs its `find` line in
    // LoadMixer, or it stays null.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
};

namespace {

constexpr int kChannels = 32;
// Largest audio clip file read, in bytes: 64 MiB (the music loop is 220 KB).
constexpr std::size_t kMaxClipBytes = std::size_t{64} << 20;
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Loads SDL_mixer and looks up every function; null with `error` naming what is missing.
std::shared_ptr<const SdlAudioBackend::Mixer> LoadMixer(std::string& error) {
    auto mixer = std::make_shared<SdlAudioBackend::Mixer>();
    void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* why = dlerror();
        error = std::string("SDL_mixer cannot be loaded: ") + (why ? why : kMixerLibrary);
        return nullptr;
    }
    bool complete = true;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
        if (!slot) {
            error += (error.empty() ? "SDL_mixer lacks " : ", ") + std::string(name);
            complete = false;
        }
    };
    find(mixer->OpenAudio, "Mix_OpenAudio");
    find(mixer->CloseAudio, "Mix_CloseAudio");
    find(mixer->Init, "Mix_Init");
    find(mixer->Quit, "Mix_Quit");
    find(mixer->AllocateChannels, "Mix_AllocateChannels");
    find(mixer->LoadWAV_RW, "Mix_LoadWAV_RW");
    find(mixer->FreeChunk, "Mix_FreeChunk");
    find(mixer->PlayChannelTimed, "Mix_PlayChannelTimed");
    find(mixer->HaltChannel, "Mix_HaltChannel");
    find(mixer->Volume, "Mix_Volume");
    find(mixer->MasterVolume, "Mix_MasterVolume");
    find(mixer->Playing, "Mix_Playing");
    find(mixer->Paused, "Mix_Paused");
    find(mixer->GetChunk, "Mix_GetChunk");
    find(mixer->Pause, "Mix_Pause");
    find(mixer->Resume, "Mix_Resume");
    if (!complete) return nullptr;
    return mixer;
}

// Maps 0..1 to SDL_mixer's 0..128 and clamps first, so 0.5 gives 64 and 3.0 gives 128. The clamp
// matters at the low end as well: SDL_mixer takes a negative volume as a query and changes
// nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioBackend::Chunk {
    // Shares the function table so that FreeChunk can still be called when the chunk is destroyed.
    std::shared_ptr<const Mixer> mixer;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) mixer->FreeChunk(chunk);
    }
};

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<const Mixer> mixer) : mixer_(std::move(mixer)) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    std::shared_ptr<const Mixer> mixer = LoadMixer(error);
    if (!mixer) return nullptr;
    // A driver named in SDL_AUDIODRIVER is the only one tried (tests use "dummy"). Otherwise the
    // real drivers in SDL's order: ALSA, sndio and OSS are skipped on a machine without their
    // device nodes, where they only fill stderr with complaints; "disk" and "dummy" make no sound.
    std::vector<std::string> drivers;
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // A variable that is set but empty counts as not set.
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
        // The hint has to be set before the audio subsystem starts, since SDL picks its driver at
        // that point.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            tried += (tried.empty() ? "" : ", ") + name + " (" + SDL_GetError() + ")";
            continue;
        }
        // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
        if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            opened = true;
        } else {
            tried += (tried.empty() ? "" : ", ") + name + " (" + Mix_GetError() + ")";
            // Shuts the subsystem down so that the next driver can be started in its place. After
            // a success it stays up, and the destructor makes the matching call.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!opened) {
        error = "no audio device" + (tried.empty() ? std::string(" found") : ": " + tried);
        return nullptr;
    }
    mixer->Init(MIX_INIT_OGG);
    mixer->AllocateChannels(kChannels);
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(mixer)));
    // One slot per allocated channel, which keeps the channel numbers SDL_mixer returns valid as
    // indices.
    backend->channelOwner_.assign(kChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: playback stops before the chunks it reads are freed, the chunks are freed
    // while the mixer is still open, and the mixer closes before the SDL audio subsystem under it.
    mixer_->HaltChannel(-1);
    chunks_.clear();
    mixer_->CloseAudio();
    mixer_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const void* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.path());
    if (it == chunks_.end()) {
        auto chunk = std::make_shared<Chunk>();
        chunk->mixer = mixer_;
        // Read through the engine's reader (a regular file under the limit, never a pipe);
        // the mixer decodes the whole clip from memory.
        const FileText file = Files::Read(clip.path(), kMaxClipBytes);
        if (!file) {
            Log::Error("audio clip cannot be read: " + file.error);
        } else {
            chunk->chunk = mixer_->LoadWAV_RW(
                SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), 1);
            if (!chunk->chunk) {
                Log::Error("audio clip " + clip.path() + " cannot be decoded: " + Mix_GetError());
            }
        }
        it = chunks_.emplace(clip.path(), std::move(chunk)).first;
    }
    return it->second->chunk;
}

// Returns a voice id, or 0 when nothing was started. Ids count up from 1, which leaves 0 free to
// mean "no voice" here and "free" in `channelOwner_`.
int SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    auto* chunk = static_cast<Mix_Chunk*>(const_cast<void*>(ChunkFor(clip)));
    if (!chunk) return 0;
    // The first -1 asks for any free channel, the loop count is -1 for endless or 0 for once, and
    // the last -1 sets no time limit.
    int channel = mixer_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0) {
        // Every channel busy: take the one of the oldest voice, as a phone mixer would.
        auto oldest = voices_.begin();
        // Ids grow with each play and the map is sorted by id, so its first entry is the oldest
        // voice.
        if (oldest == voices_.end()) return 0;
        mixer_->HaltChannel(oldest->second.channel);
        channel = mixer_->PlayChannelTimed(oldest->second.channel, chunk, loop ? -1 : 0, -1);
        if (channel < 0) {
            Log::Warning(std::string("audio: cannot play ") + clip.name() + ": " + Mix_GetError());
            return 0;
        }
    }
    // A channel keeps the volume of its previous sound, so it is set for every play.
    mixer_->Volume(channel, MixVolume(volume));
    // The channel may still be recorded for a voice that was just displaced, or that finished
    // since the last Update. If that entry stayed, Stop or SetVolume with the old id would act on
    // the new sound.
    if (int previous = channelOwner_[static_cast<std::size_t>(channel)]) voices_.erase(previous);
    int id = nextId_++;
    voices_[id] = Voice{channel, chunk};
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// An unknown id, such as 0 or a voice already forgotten, is ignored.
void SdlAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    mixer_->HaltChannel(it->second.channel);
    channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
    voices_.erase(it);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A paused voice still counts as playing, because Mix_Playing does not look at the pause
    // state. The chunk comparison makes sure that the channel still carries this voice's sound.
    return mixer_->Playing(it->second.channel) != 0 &&
           mixer_->GetChunk(it->second.channel) == it->second.chunk;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) mixer_->Volume(it->second.channel, MixVolume(volume));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    // Applied by SDL_mixer on top of the channel volumes, so the individual voice volumes are
    // kept.
    mixer_->MasterVolume(MixVolume(volume));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        // Channel -1 addresses all channels at once.
        mixer_->Pause(-1);
    } else {
        mixer_->Resume(-1);
    }
}

void SdlAudioBackend::Update(double) {
    // Forget voices whose channel has finished, so their channel can be reused cleanly.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (mixer_->Playing(it->second.channel) == 0 && mixer_->Paused(it->second.channel) == 0) {
            // Both records are cleared together. From then on the old id is unknown, so IsPlaying
            // returns false for it and Stop does nothing.
            channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
