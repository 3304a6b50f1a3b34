#include "engine/backend/sdl/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"

namespace engine::sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(std::string& error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->fonts_ = FontLibrary::Open(error);
    if (!r->fonts_) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() = default;

std::optional<PixelBuffer> OffscreenRenderer::Draw(Engine& engine, int width, int height,
                                                   std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("offscreen surface: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("offscreen renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    {
        SceneRenderer scene(renderer, *fonts_);
        std::vector<DrawItem> items;
        DrawList::Collect(engine, items);
        Viewport vp = Camera::MainViewport();
        vp.windowWidth = static_cast<float>(width);
        vp.windowHeight = static_cast<float>(height);
        Camera* camera = Camera::main();
        Color background = camera ? camera->backgroundColor() : SceneRenderer::kNoCameraBackground;
        scene.Render(items, vp, background);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * pixels.pitch(),
                    static_cast<const std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(y) * surface->pitch,
                    static_cast<std::size_t>(pixels.pitch()));
    }
    SDL_FreeSurface(surface);
    return pixels;
}

bool OffscreenRenderer::Screenshot(Engine& engine, int width, int height, const std::string& path,
                                   std::string& error) {
    auto pixels = Draw(engine, width, height, error);
    return pixels && PngFile::Save(*pixels, path, error);
}

}  // namespace engine::sdl
