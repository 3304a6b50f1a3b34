/*
 * Moves pictures between PixelBuffer and image files, using 32-bit RGBA as the one layout on both
 * sides. Failures come back as text in `error`, built from the path and the library's own message.
 */
#include "engine/backend/sdl/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/backend/sdl/SurfacePixels.h"

namespace engine::sdl {

bool PngFile::Save(const PixelBuffer& pixels, const std::string& path, std::string& error) {
    if (pixels.empty()) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The result in `ec` is not examined: a folder that could not be made shows up as a failed
    // write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the buffer's memory instead of copying it, so `pixels` must stay alive
    // until the surface is freed, and freeing it leaves the buffer intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), pixels.width(), pixels.height(), 32,
        pixels.pitch(), SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::optional<PixelBuffer> PngFile::Load(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = std::string("cannot read picture ") + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Conversion makes a second surface, so the decoded one can go at once, whether or not this
    // succeeded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert picture ") + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    PixelBuffer out = CopyPixels(*rgba, rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine::sdl
