#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/ui/DrawItem.h"

namespace engine::sdl {

class FontLibrary;
class SceneRenderer;

/// The windowed platform: an SdlWindow, the fonts and a SceneRenderer on the window's renderer.
/// Tells the engine's Screen the window's pixel size as it changes. A frame that would look
/// exactly like the one on screen is not drawn again.
class SdlPlatform : public Platform {
  public:
    /// Opens the window and the fonts. Null with `error` naming what is missing (a display, a
    /// font) and how to get it.
    static std::unique_ptr<SdlPlatform> Open(const WindowSettings& settings, std::string& error);
    ~SdlPlatform() override;

    int pixelWidth() const override;
    int pixelHeight() const override;
    bool windowed() const override { return true; }
    void Poll(std::vector<PlatformEvent>& out) override;
    bool Wait(double timeoutSeconds) override;
    void Wake() override;
    void Draw(Engine& engine) override;
    bool FrameChanged() const override { return changed_; }
    bool Screenshot(Engine& engine, const std::string& path, std::string& error) override;
    /// SDL_SetClipboardText; a failure is logged with SDL's reason.
    bool SetClipboardText(const std::string& text) override;

    /// The window.
    SdlWindow& window() { return *window_; }
    /// Forces the next Draw to draw even an unchanged frame.
    void Invalidate() { dirty_ = true; }

  private:
    SdlPlatform() = default;
    void RenderScene(Engine& engine);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<DrawItem> items_;
    std::uint64_t shown_ = 0;
    bool dirty_ = true;
    bool changed_ = true;
};

}  // namespace engine::sdl
