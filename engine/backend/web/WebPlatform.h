#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/backend/web/CanvasRenderer.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/Viewport.h"

namespace engine::web {

/// The web page as a platform: the page's canvas (filling the screen, at the screen's device
/// pixels), its pointer events (touch, mouse and pen; one press per pointer), its visibility
/// (hidden = paused), focus and keys, and Canvas 2D drawing. The browser paces the frames
/// (animation frames), so the run loop never sleeps; a frame that would look like the one on
/// the canvas is not drawn. Screenshots go to the page (window.tumblixScreenshots[name], a PNG
/// data address) for automation to read.
class WebPlatform : public Platform {
  public:
    /// Attaches to the page's canvas (id "canvas") and starts listening to its events.
    WebPlatform();

    int pixelWidth() const override;
    int pixelHeight() const override;
    bool windowed() const override { return true; }
    bool hostPaced() const override { return true; }
    void Poll(std::vector<PlatformEvent>& out) override;
    /// The page cannot sleep: returns false at once (the browser calls back on the next frame).
    bool Wait(double timeoutSeconds) override;
    /// Ends the page's idle skipping of frames (a post to the main-thread queue).
    void Wake() override;
    void Draw(Engine& engine) override;
    bool FrameChanged() const override { return changed_; }
    bool Screenshot(Engine& engine, const std::string& path, std::string& error) override;

  private:
    /// Lists the engine's draw items; returns the viewport they are seen through.
    Viewport CollectFrame(Engine& engine);
    /// Draws the listed items and remembers what the canvas shows.
    void Render(const Viewport& vp);

    CanvasRenderer renderer_;
    std::vector<DrawItem> items_;
    std::vector<double> events_;
    std::uint64_t shown_ = 0;
    bool dirty_ = true;
    bool changed_ = false;
};

}  // namespace engine::web
