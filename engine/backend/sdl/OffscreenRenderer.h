#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/PixelBuffer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class FontLibrary;

/// Draws a scene without any display: an SDL software renderer on a memory surface, with the
/// same SceneRenderer as the window. Serves headless screenshots and pixel checks. The surface
/// and its texture cache are kept between draws of the same size.
class OffscreenRenderer {
  public:
    /// Opens the fonts. Null with `error` naming a missing font and its package.
    static std::unique_ptr<OffscreenRenderer> Open(std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// Draws `engine`'s scene at width x height pixels; none with `error` set on failure.
    std::optional<PixelBuffer> Draw(Engine& engine, int width, int height, std::string& error);
    /// Draws and writes a PNG; false with `error` set on failure.
    bool Screenshot(Engine& engine, int width, int height, const std::string& path,
                    std::string& error);

  private:
    OffscreenRenderer() = default;
    void Release();

    std::unique_ptr<FontLibrary> fonts_;
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace engine::sdl
