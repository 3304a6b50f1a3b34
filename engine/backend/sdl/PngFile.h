#pragma once

#include <optional>
#include <string>

#include "engine/graphics/PixelBuffer.h"

namespace engine::sdl {

/// PNG files through SDL_image.
class PngFile {
  public:
    /// Writes the picture as a PNG (folders created); false with `error` set on failure.
    static bool Save(const PixelBuffer& pixels, const std::string& path, std::string& error);
    /// Reads a PNG (or any picture SDL_image knows) into RGBA; none with `error` set on failure.
    static std::optional<PixelBuffer> Load(const std::string& path, std::string& error);
};

}  // namespace engine::sdl
