#pragma once

#include <functional>

#include "engine/backend/Platform.h"

namespace engine {

/// Setup of the headless platform.
struct HeadlessSettings {
    int width = 540;   ///< pixels of the pretend screen; default 540 (the window's default)
    int height = 960;  ///< pixels; default 960
};

/// No window and no events: the run loop drives it on the virtual clock. It still reports a real
/// screen size, so layout and input behave as in a window. Screenshots go through a writer the
/// app installs (the SDL backend's offscreen renderer), since this layer draws nothing itself.
class HeadlessPlatform : public Platform {
  public:
    /// Draws the engine's scene at width x height into a PNG file; false with `error` set.
    using ScreenshotWriter = std::function<bool(Engine& engine, int width, int height,
                                                const std::string& path, std::string& error)>;

    explicit HeadlessPlatform(const HeadlessSettings& settings = {});

    /// Installs the screenshot writer.
    void SetScreenshotWriter(ScreenshotWriter writer) { writer_ = std::move(writer); }

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    bool windowed() const override { return false; }
    void Poll(std::vector<PlatformEvent>&) override {}
    bool Wait(double) override { return false; }
    void Draw(Engine&) override {}
    bool FrameChanged() const override { return false; }
    bool Screenshot(Engine& engine, const std::string& path, std::string& error) override;

  private:
    int width_;
    int height_;
    ScreenshotWriter writer_;
};

}  // namespace engine
