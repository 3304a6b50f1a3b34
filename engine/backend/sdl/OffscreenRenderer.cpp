/*
 * Draws an engine's scene into memory with SDL's software renderer and copies the pixels out or
 * saves them as a PNG. The surface, renderer and scene renderer are built on the first Draw and
 * kept while the requested size stays the same. Open loads the fonts, which the scene renderer
 * refers to, so they must outlive it.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SurfacePixels.h"
#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"

namespace engine::sdl {

struct OffscreenRenderer::Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::vector<DrawItem> items;
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(std::string& error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->fonts_ = FontLibrary::Open(error);
    if (!r->fonts_) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    // Runs before the members are destroyed, so the fonts still exist while the scene renderer
    // goes.
    Release();
}

void OffscreenRenderer::Release() {
    if (!target_) return;
    target_->scene.reset();  // textures go before their renderer
    if (target_->renderer) SDL_DestroyRenderer(target_->renderer);
    // Freed after the renderer that draws into it.
    if (target_->surface) SDL_FreeSurface(target_->surface);
    target_.reset();
}

std::optional<PixelBuffer> OffscreenRenderer::Draw(Engine& engine, int width, int height,
                                                   std::string& error) {
    // Another size means a new surface, and with it a new renderer and scene renderer.
    if (target_ && (target_->surface->w != width || target_->surface->h != height)) Release();
    if (!target_) {
        // Kept local until every part exists, so a stored target is always complete. Target does
        // not free its raw pointers, so a failure has to free the surface by hand.
        auto t = std::make_unique<Target>();
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!t->surface) {
            error = std::string("offscreen surface: ") + SDL_GetError();
            return std::nullopt;
        }
        t->renderer = SDL_CreateSoftwareRenderer(t->surface);
        if (!t->renderer) {
            error = std::string("offscreen renderer: ") + SDL_GetError();
            SDL_FreeSurface(t->surface);
            return std::nullopt;
        }
        t->scene = std::make_unique<SceneRenderer>(t->renderer, *fonts_);
        target_ = std::move(t);
    }
    DrawList::Collect(engine, target_->items);
    Viewport vp = Camera::MainViewport();
    // The picture's size replaces the window size in the viewport, so the scene is laid out for
    // this surface.
    vp.windowWidth = static_cast<float>(width);
    vp.windowHeight = static_cast<float>(height);
    Camera* camera = Camera::main();
    Color background = camera ? camera->backgroundColor() : SceneRenderer::kNoCameraBackground;
    target_->scene->Render(target_->items, vp, background);
    // Flushes queued drawing into the surface, which has to happen before its pixels are copied.
    SDL_RenderPresent(target_->renderer);

    return CopyPixels(*target_->surface, width, height);
}

bool OffscreenRenderer::Screenshot(Engine& engine, int width, int height, const std::string& path,
                                   std::string& error) {
    auto pixels = Draw(engine, width, height, error);
    // Nothing is saved when drawing failed, and `error` then keeps the message from Draw.
    return pixels && PngFile::Save(*pixels, path, error);
}

}  // namespace engine::sdl
