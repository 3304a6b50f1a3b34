/*
 * Checks loading sound clips by name and playing them through the SDL mixer backend. The fixture
 * writes two silent WAV files and one undecodable file under a temporary resources root, and the
 * engine built on that root resolves names such as "Click" to Audio/Click.wav. The loading tests
 * read lengths and logged errors, while the mixer test opens a real backend and follows voices by
 * the handles that Play returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono PCM WAV of `seconds` at 8 kHz.
void WriteWav(const fs::path& path, double seconds) {
    // Writes the low byte first, because WAV fields are little-endian whatever the host's byte
    // order is.
    auto put32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v));
        o.put(static_cast<char>(v >> 8));
    };
    // Two bytes per sample: 0.5 s gives 4000 samples and 8000 bytes. The RIFF size below is then
    // 8036, the 44-byte header less its first 8 bytes, plus the data.
    std::uint32_t bytes = static_cast<std::uint32_t>(seconds * 8000) * 2;
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, 8000);
    put32(o, 16000);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    std::vector<char> silence(bytes, 0);
    o.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioResources : public testing::Test {
  protected:
    void SetUp() override {
        WriteWav(root / "Audio/Click.wav", 0.5);
        WriteWav(root / "Audio/Theme.wav", 2.0);
        std::ofstream(root / "Audio/Broken.wav") << "not a sound";
    }
    void TearDown() override { fs::remove_all(root); }
    // Must stay declared above engine_, whose initializer reads it. The process id keeps test
    // processes running at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("tumblix_audio_" + std::to_string(getpid()));
    engine::Engine engine_{engine::EngineDesc{.resourcesRoot = root}};
};

TEST_F(AudioResources, ClipsLoadByNameWithTheirLength) {
    auto click = engine::AudioClip::Load("Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_DOUBLE_EQ(click->length(), 0.5);
    auto theme = engine::AudioClip::Load("Theme");
    ASSERT_TRUE(theme);
    EXPECT_DOUBLE_EQ(theme->length(), 2.0);
}

TEST_F(AudioResources, MissingOrBrokenClipsAreNoneAndNamedInTheLog) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::AudioClip::Load("Nope"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio/Nope"));
    EXPECT_FALSE(engine::AudioClip::Load("Broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken.wav"));
}

// The SDL_mixer backend on SDL's silent "dummy" device: voices, stopping, channel reuse and a
// file that cannot be decoded (no timing is checked here; the dummy device plays in wall time).
TEST_F(AudioResources, MixerBackendPlaysStopsAndReusesChannels) {
    // Set only around Open, so that the choice of driver does not leak into other tests in this
    // process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = engine::sdl::SdlAudioBackend::Open(error);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(mixer) << error;

    auto theme = engine::AudioClip::Load("Theme");
    ASSERT_TRUE(theme);
    int first = mixer->Play(*theme, true, 0.5f);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(mixer->IsPlaying(first));
    mixer->SetVolume(first, 0.2f);
    mixer->SetMasterVolume(0.0f);
    EXPECT_TRUE(mixer->IsPlaying(first)) << "a muted listener does not stop voices";
    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsPlaying(first));

    // Every channel busy: the next sound takes the oldest voice's channel.
    std::vector<int> voices;
    // These voices loop, so none can end by itself and free a channel before the extra sound asks
    // for one.
    for (int i = 0; i < 32; ++i) voices.push_back(mixer->Play(*theme, true, 1.0f));
    for (int v : voices) ASSERT_TRUE(mixer->IsPlaying(v));
    int extra = mixer->Play(*theme, true, 1.0f);
    ASSERT_GT(extra, 0);
    EXPECT_TRUE(mixer->IsPlaying(extra));
    EXPECT_FALSE(mixer->IsPlaying(voices.front()));
    EXPECT_TRUE(mixer->IsPlaying(voices.back()));

    engine::LogCapture log;
    // Built directly, since Load returns none for this file. That way the decoding failure happens
    // inside Play, which answers 0 instead of a handle.
    engine::AudioClip broken("Broken", (root / "Audio/Broken.wav").string(), 1.0);
    EXPECT_EQ(mixer->Play(broken, false, 1.0f), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be decoded"));
}

}  // namespace
