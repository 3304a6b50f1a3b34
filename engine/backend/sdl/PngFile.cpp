#include "engine/backend/sdl/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

#include "engine/backend/sdl/SurfacePixels.h"
#include "engine/files/Files.h"

namespace engine::sdl {

namespace {

// An SDL stream that collects what is written into a string, so the PNG goes to the disk through
// Files::Replace (whose failures are seen) and not through SDL's unchecked close.
SDL_RWops* MemorySink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only the stream's end can be asked for: the writer appends.
        const auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_SET ? -1 : static_cast<Sint64>(out->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
        out->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool PngFile::Save(const PixelBuffer& pixels, const std::string& path, std::string& error) {
    if (pixels.empty()) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), pixels.width(), pixels.height(), 32,
        pixels.pitch(), SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    std::string bytes;
    SDL_RWops* sink = MemorySink(bytes);
    bool ok = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    if (ok && !Files::Replace(path, bytes, error)) {
        error = "cannot write " + error;
        ok = false;
    }
    return ok;
}

std::optional<PixelBuffer> PngFile::Load(const std::string& path, std::string& error) {
    // Read through the engine's reader (a regular file under the limit, never a pipe), then
    // decoded from memory.
    const FileText file = Files::Read(path, kMaxPictureBytes);
    if (!file) {
        error = "cannot read picture " + file.error;
        return std::nullopt;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), 1);
    if (!loaded) {
        error = std::string("cannot read picture ") + path + ": " + IMG_GetError();
        return std::nullopt;
    }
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
