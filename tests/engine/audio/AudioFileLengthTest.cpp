/*
 * Tests the reader that finds a sound file's length without decoding it. Small WAV and Ogg files
 * are built byte by byte in memory, written to a temporary file and given to the reader. Each case
 * expects either a length in seconds or an error with a certain phrase and the file's path. The
 * sample data is filler, so only headers, chunk sizes and page positions can decide the result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/detail/AudioFileLength.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as both WAV and Ogg store their numbers: 16 becomes the bytes 16, 0, 0, 0.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Signed because an Ogg position of -1 has a meaning of its own; it is written as eight bytes of
// 255.
void Put64(Bytes& b, std::int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Copies exactly four characters without the ending zero, so a tag must be at least that long.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A PCM WAV: optional extra chunk before "fmt ", then data of `dataBytes` zero bytes.
Bytes Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes,
          bool extraOddChunk = false) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // size is not checked
    PutTag(b, "WAVE");
    if (extraOddChunk) {
        PutTag(b, "LIST");
        // The declared size is 3 but four bytes follow. A reader that skips only the declared size
        // lands on the padding byte and misses the "fmt " tag.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to an even size
    }
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, by which the data size is divided: 44100 Hz, 2 channels and 16 bits give
    // 176400, so 44100 data bytes last 0.25 seconds.
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, dataBytes);
    b.insert(b.end(), dataBytes, 0);
    return b;
}

// One Ogg page holding `packet` (a single segment), at the granule position given.
void OggPage(Bytes& b, std::int64_t granule, const Bytes& packet) {
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    Put64(b, granule);
    Put32(b, 1);  // serial
    Put32(b, 0);  // sequence
    Put32(b, 0);  // checksum (not checked by the length reader)
    b.push_back(1);
    // The single segment's size is one byte, and 255 would mean that the packet continues in
    // another segment. Packets must therefore stay below 255 bytes; those built here have at most
    // 40.
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

Bytes VorbisHeader(std::uint32_t rate) {
    Bytes p{1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(p, 0);
    p.push_back(2);
    Put32(p, rate);
    // Zeros for the bitrates, block sizes and framing byte fill the header up to its 30 bytes.
    p.insert(p.end(), 14, 0);
    return p;
}

Bytes OpusHeader(std::uint16_t preSkip) {
    Bytes p{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    Put16(p, preSkip);
    // This is only the rate of the original input. Opus positions count at 48 kHz regardless, so
    // the 44100 here must not affect the length.
    Put32(p, 44100);
    p.insert(p.end(), 3, 0);
    return p;
}

// The header page stands at position 0, followed by one page of filler for each position given.
Bytes Ogg(const Bytes& header, std::vector<std::int64_t> granules) {
    Bytes b;
    OggPage(b, 0, header);
    for (std::int64_t g : granules) OggPage(b, g, Bytes(40, 7));
    return b;
}

struct LengthCase {
    std::string name;
    Bytes file;
    double seconds;  // < 0: an error is expected
    std::string errorPart;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioFileLength : public testing::TestWithParam<LengthCase> {};

TEST_P(AudioFileLength, ReadsLengthFromHeadersOrNamesTheFault) {
    const LengthCase& c = GetParam();
    auto path = std::filesystem::temp_directory_path() /
                ("tumblix_len_" + c.name + "_" + std::to_string(::getpid()));
    {
        // The inner scope closes the stream, so all bytes are on disk before the reader opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.file.data()),
                  static_cast<std::streamsize>(c.file.size()));
    }
    std::string error;
    auto length = engine::detail::ReadAudioFileLength(path.string(), error);
    std::filesystem::remove(path);
    if (c.seconds >= 0) {
        ASSERT_TRUE(length.has_value()) << error;
        EXPECT_NEAR(*length, c.seconds, 1e-9);
    } else {
        EXPECT_FALSE(length.has_value());
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << "error names the file";
    }
}

// For Ogg the last valid position decides: 44100 at 22050 Hz gives 2 seconds. A last page at -1,
// where no packet ends, is passed over, so 1500 at 1000 Hz gives 1.5. Opus first subtracts its
// pre-skip: 48312 less 312 is 48000, one second at 48 kHz.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioFileLength,
    testing::Values(
        LengthCase{"wav_mono16", Wav(8000, 1, 16, 16000), 1.0, ""},
        LengthCase{"wav_stereo16", Wav(44100, 2, 16, 44100), 0.25, ""},
        LengthCase{"wav_chunk_before_fmt", Wav(1000, 1, 8, 500, true), 0.5, ""},
        LengthCase{"wav_truncated_data",
                   [] {
                       // The header still declares 1000 bytes, but only 250 remain. At 1000 bytes
                       // per second the length must follow what is there, 0.25 seconds.
                       Bytes b = Wav(1000, 1, 8, 1000);
                       b.resize(b.size() - 750);
                       return b;
                   }(),
                   0.25, ""},
        LengthCase{"ogg_vorbis", Ogg(VorbisHeader(22050), {11025, 44100}), 2.0, ""},
        LengthCase{"ogg_vorbis_last_page_unfinished", Ogg(VorbisHeader(1000), {1500, -1}), 1.5, ""},
        LengthCase{"ogg_opus_preskip", Ogg(OpusHeader(312), {48312}), 1.0, ""},
        LengthCase{"wav_without_data",
                   [] {
                       // With no samples, the last 8 bytes are the data chunk's tag and size, so
                       // cutting them leaves a file that ends after its format chunk.
                       Bytes b = Wav(1000, 1, 8, 0);
                       b.resize(b.size() - 8);
                       return b;
                   }(),
                   -1, "no data chunk"},
        LengthCase{"wav_zero_rate", Wav(0, 1, 16, 100), -1, "zero byte rate"},
        LengthCase{"ogg_unknown_codec", Ogg(Bytes(30, 'x'), {100}), -1, "neither Vorbis nor Opus"},
        LengthCase{"not_audio", Bytes{'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!', '!', '!', '!'},
                   -1, "not a WAV or Ogg file"}),
    [](const auto& info) { return info.param.name; });

TEST(AudioFileLengthMissing, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(engine::detail::ReadAudioFileLength("/nonexistent/clip.wav", error));
    EXPECT_NE(error.find("/nonexistent/clip.wav"), std::string::npos);
}

}  // namespace
