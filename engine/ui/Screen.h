#pragma once

namespace engine {

/// The window of the current engine: its size in pixels and its pixel density. The backend
/// sets them when the window opens or changes; without a window (headless, tests) they keep
/// the plausible defaults of a 540 x 960 portrait window at 96 dpi. Each Engine has its own.
class Screen {
  public:
    /// Window width in pixels; default 540.
    static int width();
    /// Window height in pixels; default 960.
    static int height();
    /// Pixels per inch; default 96.
    static float dpi();
    /// Sets the window size (values below 1 are taken as 1).
    static void SetSize(int width, int height);
    /// Sets the pixel density (values at or below 0 are ignored).
    static void SetDpi(float dpi);
};

}  // namespace engine
