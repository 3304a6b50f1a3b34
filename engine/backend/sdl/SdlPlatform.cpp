/*
 * Joins the window, the fonts and the scene renderer into one platform and draws a frame only when
 * it would differ from the last. Draw collects the scene into items_, condenses it with the
 * viewport into a signature and compares that with shown_, the signature of the last frame it
 * presented. A resize or expose seen by Poll, or a Screenshot, sets dirty_, which overrides the
 * comparison for one Draw.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include "engine/backend/FrameSignature.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"

namespace engine::sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // Fonts come first, so a missing font fails before any window appears.
    p->fonts_ = FontLibrary::Open(error);
    if (!p->fonts_) return nullptr;
    p->window_ = SdlWindow::Open(settings, error);
    if (!p->window_) return nullptr;
    p->renderer_ = std::make_unique<SceneRenderer>(p->window_->renderer(), *p->fonts_);
    Screen::SetSize(p->pixelWidth(), p->pixelHeight());
    // Pixel density: the drawing surface against the window's points, over a 96 dpi desktop.
    int points = 1;
    SDL_GetWindowSize(p->window_->window(), &points, nullptr);
    // For example, 1080 pixels across a 540-point window give 96 * 1080 / 540 = 192 dpi.
    Screen::SetDpi(96.0f * static_cast<float>(p->pixelWidth()) / static_cast<float>(points));
    return p;
}

// fonts_, which the renderer was built on, is destroyed after this body and so outlives it.
SdlPlatform::~SdlPlatform() {
    renderer_.reset();  // textures go before their renderer
    window_.reset();
}

int SdlPlatform::pixelWidth() const {
    return window_->pixelWidth();
}
int SdlPlatform::pixelHeight() const {
    return window_->pixelHeight();
}

void SdlPlatform::Poll(std::vector<PlatformEvent>& out) {
    std::size_t before = out.size();
    window_->Poll(out);
    // Starts at the old end of `out`, so events the caller already had there are left alone.
    for (std::size_t i = before; i < out.size(); ++i) {
        if (out[i].kind == PlatformEvent::Kind::Resized ||
            out[i].kind == PlatformEvent::Kind::Exposed) {
            Screen::SetSize(pixelWidth(), pixelHeight());
            dirty_ = true;
        }
    }
}

bool SdlPlatform::Wait(double timeoutSeconds) {
    return window_->Wait(timeoutSeconds);
}

void SdlPlatform::Wake() {
    window_->Wake();
}

void SdlPlatform::RenderScene(Engine& engine) {
    DrawList::Collect(engine, items_);
    Viewport vp = Camera::MainViewport();
    vp.windowWidth = static_cast<float>(pixelWidth());
    vp.windowHeight = static_cast<float>(pixelHeight());
    Camera* camera = Camera::main();
    Color background = camera ? camera->backgroundColor() : SceneRenderer::kNoCameraBackground;
    renderer_->Render(items_, vp, background);
}

void SdlPlatform::Draw(Engine& engine) {
    DrawList::Collect(engine, items_);
    Viewport vp = Camera::MainViewport();
    vp.windowWidth = static_cast<float>(pixelWidth());
    vp.windowHeight = static_cast<float>(pixelHeight());
    std::uint64_t signature = FrameSignature::Of(items_, vp);
    changed_ = dirty_ || signature != shown_;
    if (!changed_) return;
    RenderScene(engine);
    SDL_RenderPresent(window_->renderer());
    // Recorded only once the frame is presented; a skipped frame returns above and leaves the
    // picture on screen.
    shown_ = signature;
    dirty_ = false;
}

bool SdlPlatform::Screenshot(Engine& engine, const std::string& path, std::string& error) {
    // Draw the frame as it is now and read the window's own pixels back.
    RenderScene(engine);
    PixelBuffer pixels(pixelWidth(), pixelHeight());
    // Read before SDL_RenderPresent, after which the back buffer's contents are undefined.
    if (SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                             pixels.pitch()) != 0) {
        error = std::string("screenshot ") + path + ": cannot read the window: " + SDL_GetError();
        return false;
    }
    SDL_RenderPresent(window_->renderer());
    // shown_ still holds the signature of the last Draw, so the next one must draw whatever the
    // comparison says.
    dirty_ = true;
    return PngFile::Save(pixels, path, error);
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("SdlPlatform :: SetClipboardText :: ") + SDL_GetError());
    return false;
}

}  // namespace engine::sdl
