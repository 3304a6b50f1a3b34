/*
 * Works out how long a WAV or Ogg file plays from a few header fields, without decoding it. The
 * reader loads the whole file into memory, picks a parser by the leading magic bytes and puts the
 * path before whatever message that parser left. WAV length is data bytes over byte rate; Ogg
 * length is the last sample position over the sample rate. The little-endian helpers check no
 * bounds, so each caller makes sure the bytes exist first.
 */
#include "engine/audio/detail/AudioFileLength.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/files/Files.h"

namespace engine::detail {
namespace {

// Largest audio file whose length is read, in bytes: 64 MiB (the music loop is 220 KB).
constexpr std::size_t kAudioReadLimit = std::size_t{64} << 20;

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, since shifting a promoted int of 128 or more by
    // 24 would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int64_t Le64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

// Walks the chunks from byte 12, just past the RIFF header, and needs the format chunk before the
// data chunk. With a byte rate of 176400 and 352800 data bytes it returns 2.0 s.
std::optional<double> WavLength(const std::vector<unsigned char>& b, std::string& error) {
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = &b[pos];
        std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || pos + 8 + 16 > b.size()) {
                error = "WAV format chunk is too short";
                return std::nullopt;
            }
            byteRate = Le32(chunk + 8 + 8);
            if (byteRate == 0 || Le16(chunk + 8 + 2) == 0) {
                error = "WAV format chunk has no channels or a zero byte rate";
                return std::nullopt;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) {
                error = "WAV data chunk comes before the format chunk";
                return std::nullopt;
            }
            // A truncated file plays what it holds.
            std::size_t available = b.size() - (pos + 8);
            std::size_t bytes = size < available ? size : available;
            return static_cast<double>(bytes) / byteRate;
        }
        pos += 8 + size + (size & 1u);  // chunks are padded to an even size
    }
    error = byteRate == 0 ? "WAV file has no format chunk" : "WAV file has no data chunk";
    return std::nullopt;
}

std::optional<double> OggLength(const std::vector<unsigned char>& b, std::string& error) {
    // First page: its first packet names the codec and the sample rate.
    if (b.size() < 28) {
        error = "Ogg file is too short";
        return std::nullopt;
    }
    // Byte 26 counts the segment table entries that start at byte 27, so the packet follows them:
    // one segment puts it at byte 28.
    std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    double rate = 0;
    std::int64_t preSkip = 0;
    if (packet + 16 <= b.size() && b[packet] == 1 &&
        std::memcmp(&b[packet + 1], "vorbis", 6) == 0) {
        rate = Le32(&b[packet + 12]);
    } else if (packet + 12 <= b.size() && std::memcmp(&b[packet], "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granule positions always count 48 kHz samples
        preSkip = Le16(&b[packet + 10]);
    } else {
        error = "Ogg file holds neither Vorbis nor Opus";
        return std::nullopt;
    }
    if (rate <= 0) {
        error = "Ogg Vorbis header has a zero sample rate";
        return std::nullopt;
    }
    // Last page: its granule position is the number of samples up to the end.
    for (std::size_t i = b.size() - 14 + 1; i-- > 0;) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            std::int64_t granule = Le64(&b[i + 6]);
            if (granule < 0) continue;  // a page with no finished packet; look further back
            // Opus counts samples the decoder drops at the start: granule 96312 with a pre-skip of
            // 312 leaves 96000 samples, which is 2.0 s. For Vorbis preSkip stays 0.
            std::int64_t samples = granule - preSkip;
            return samples > 0 ? static_cast<double>(samples) / rate : 0.0;
        }
    }
    error = "Ogg file has no page with a sample position";
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadAudioFileLength(const std::string& path, std::string& error) {
    const FileText file = Files::Read(path, kAudioReadLimit);
    if (!file) {
        error = file.status == FileText::Status::Missing ? "cannot open " + path : file.error;
        return std::nullopt;
    }
    // Unsigned bytes keep values of 128 and up from turning negative in the shifts.
    const std::vector<unsigned char> bytes(file.text.begin(), file.text.end());
    std::optional<double> length;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        length = WavLength(bytes, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        length = OggLength(bytes, error);
    } else {
        error = "not a WAV or Ogg file";
    }
    // Only parser messages get the path here; read failures have already returned.
    if (!length) error = path + ": " + error;
    return length;
}

}  // namespace engine::detail
