#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::sdl {

/// Plays sounds through SDL_mixer: decoded clips are cached by file, each voice is a mixer
/// channel. With every channel busy a new sound takes the channel of the oldest voice.
/// SDL_mixer and the decoders it brings are loaded when a backend is opened, not at program
/// start, so a run without sound (headless, --version) never maps them. Main thread only.
class SdlAudioBackend : public AudioBackend {
  public:
    /// Opens the audio device (44.1 kHz stereo, 32 channels) through the first SDL driver that
    /// works, or only the one SDL_AUDIODRIVER names. Null with `error` listing what was tried
    /// when the machine has no usable audio device or SDL_mixer cannot be loaded; the caller
    /// falls back to silent playback.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Update(double unscaledDeltaSeconds) override;

    struct Mixer;

  private:
    explicit SdlAudioBackend(std::shared_ptr<const Mixer> mixer);
    struct Chunk;
    struct Voice {
        int channel = -1;
        const void* chunk = nullptr;
    };
    const void* ChunkFor(const AudioClip& clip);

    std::shared_ptr<const Mixer> mixer_;
    std::map<std::string, std::shared_ptr<Chunk>> chunks_;
    std::map<int, Voice> voices_;
    std::vector<int> channelOwner_;  // voice id per mixer channel, 0 when free
    int nextId_ = 1;
};

}  // namespace engine::sdl
