#pragma once

#include <SDL2/SDL.h>

#include "engine/graphics/PixelBuffer.h"

namespace engine::sdl {

/// The top-left `width` x `height` pixels of `surface`, which must be in
/// SDL_PIXELFORMAT_ABGR8888 (the byte order of PixelBuffer) and at least that large.
PixelBuffer CopyPixels(const SDL_Surface& surface, int width, int height);

}  // namespace engine::sdl
