/*
 * Copies the top-left corner of an SDL surface into a new PixelBuffer, row by row.
 */
#include "engine/backend/sdl/SurfacePixels.h"

#include <cstdint>
#include <cstring>

namespace engine::sdl {

PixelBuffer CopyPixels(const SDL_Surface& surface, int width, int height) {
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        // Surface rows may be padded, so each side advances by its own pitch.
        std::memcpy(out.data() + static_cast<std::size_t>(y) * out.pitch(),
                    static_cast<const std::uint8_t*>(surface.pixels) +
                        static_cast<std::size_t>(y) * surface.pitch,
                    static_cast<std::size_t>(out.pitch()));
    }
    return out;
}

}  // namespace engine::sdl
