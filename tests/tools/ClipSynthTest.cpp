/*
 * Holds the audio generator against the WAV files in the source tree, byte for byte, and checks
 * what a listener would notice: clip length, a quiet loop point and music that is not silent. The
 * files are found through a source path fixed at compile time. Changing the generator's output
 * therefore means generating the files again, or the first test fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tools/tumblix-audio/ClipSynth.h"

namespace tumblix::test {
namespace {

namespace fs = std::filesystem;
using audio::ClipSynth;
using audio::SynthClip;

const fs::path kAudio = fs::path(TUMBLIX_SOURCE_DIR) / "resources" / "Audio";
// Size of a plain PCM WAV header; the bytes after it are taken as samples.
constexpr std::size_t kWavHeader = 44;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipSynth, TheShippedClipsAreExactlyWhatTheToolMakesAndFitTheBudget) {
    const std::vector<SynthClip> first = ClipSynth::All();
    const std::vector<SynthClip> second = ClipSynth::All();
    ASSERT_EQ(first.size(), 8u);
    std::uintmax_t total = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].name);
        EXPECT_EQ(first[i].wav, second[i].wav) << "a second run differs";
        const fs::path file = kAudio / (first[i].name + ".wav");
        ASSERT_TRUE(fs::exists(file));
        // Compared inside EXPECT_TRUE so that a mismatch prints the hint below and not the bytes
        // of both clips.
        EXPECT_TRUE(ReadFile(file) == first[i].wav)
            << file << " differs: run tumblix-audio generate --out resources/Audio";
        total += fs::file_size(file);
    }
    for (const auto& entry : fs::directory_iterator(kAudio)) {
        if (entry.path().extension() == ".wav") continue;
        ADD_FAILURE() << "not a clip of the tool: " << entry.path();
    }
    EXPECT_LE(total, 400u * 1024u);
}

TEST(ClipSynth, TheMusicLastsTwentySecondsAndMeetsItsStartInSilence) {
    const SynthClip music = ClipSynth::MusicLoop();
    const std::size_t samples = music.wav.size() - kWavHeader;  // 8-bit mono
    // One byte is one sample, so the byte count divided by the sample rate gives seconds.
    EXPECT_GE(static_cast<double>(samples) / ClipSynth::kMusicRate, 20.0);
    // 8-bit samples centre on 128: the loop's last and first samples are both at rest, so the
    // jump from end to start is no louder than one step.
    const int firstSample = music.wav[kWavHeader];
    const int lastSample = music.wav.back();
    EXPECT_LE(std::abs(firstSample - 128), 1);
    EXPECT_LE(std::abs(lastSample - 128), 1);
    // And the music is not silence.
    int loudest = 0;
    for (std::size_t i = kWavHeader; i < music.wav.size(); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(music.wav[i]) - 128));
    // Some sample has to lie at least 31 steps from the centre, that is at 159 or above, or at 97
    // or below.
    EXPECT_GT(loudest, 30);
}

TEST(ClipSynth, EveryClipReadsBackAsAClipOfItsLength) {
    for (const SynthClip& clip : ClipSynth::All()) {
        SCOPED_TRACE(clip.name);
        // Loads the file from disk, not the bytes in memory, and the clip's name has to match the
        // file name without its extension.
        const auto read = engine::AudioClip::FromFile((kAudio / (clip.name + ".wav")).string());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->name(), clip.name);
        EXPECT_GT(read->length(), 0.04);
        EXPECT_LT(read->length(), 21.0);
    }
}

TEST(ClipSynth, TheSineMatchesTheLibraryOne) {
    // The range covers a little over three periods on each side of zero, so negative arguments and
    // those beyond one period are tested too.
    for (double x = -20.0; x <= 20.0; x += 0.173)
        EXPECT_NEAR(ClipSynth::Sine(x), std::sin(x), 1e-8);
}

}  // namespace
}  // namespace tumblix::test
