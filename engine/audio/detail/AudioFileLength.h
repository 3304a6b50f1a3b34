#pragma once

#include <optional>
#include <string>

namespace engine::detail {

/// Reads the playing length in seconds of a WAV (PCM or float) or Ogg (Vorbis or Opus) file from
/// its headers, without decoding the sound. On failure returns none and sets `error` to a
/// message naming what is wrong with the file.
std::optional<double> ReadAudioFileLength(const std::string& path, std::string& error);

}  // namespace engine::detail
