#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/graphics/PixelBuffer.h"

namespace engine::sdl {

/// PNG files through SDL_image.
class PngFile {
  public:
    /// Writes the picture as a PNG (folders created); false with `error` set on failure.
    static bool Save(const PixelBuffer& pixels, const std::string& path, std::string& error);
    /// Largest picture file read, in bytes: 64 MiB.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

    /// Reads a PNG (or any picture SDL_image knows) into RGBA; none with `error` set on failure
    /// (also for a file that is not a regular one or is larger than kMaxPictureBytes).
    static std::optional<PixelBuffer> Load(const std::string& path, std::string& error);
};

}  // namespace engine::sdl
