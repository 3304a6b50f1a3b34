#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/PlatformEvent.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

/// Setup of the game window.
struct WindowSettings {
    int width = 540;                ///< window width in screen points; default 540 (portrait)
    int height = 960;               ///< window height in screen points; default 960
    std::string title = "Tumblix";  ///< window title; default "Tumblix"
    bool hidden = false;            ///< open without showing (benchmarks); default false
};

/// The game window and its renderer: resizable, high-DPI aware (drawing happens in real pixels),
/// and the source of platform events. Opening needs a display; the error says what to do
/// without one.
class SdlWindow {
  public:
    /// Opens the window. Null with `error` explaining the cause and the way out.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The SDL renderer drawing into the window; valid while the window lives.
    SDL_Renderer* renderer() const { return renderer_; }
    /// The SDL window; valid while the window lives.
    SDL_Window* window() const { return window_; }
    /// Drawing surface width in pixels (larger than the window on high-DPI screens).
    int pixelWidth() const;
    /// Drawing surface height in pixels.
    int pixelHeight() const;

    /// Takes every pending event, appended to `out` in arrival order. Returns true when any came.
    bool Poll(std::vector<PlatformEvent>& out);
    /// Sleeps until an event arrives or `timeoutSeconds` pass (0: return at once; infinity: no
    /// limit); the event stays queued for the next Poll. Returns true when an event is waiting.
    bool Wait(double timeoutSeconds);
    /// Ends a Wait (or the next one) by queueing a wake-up event of our own, which Poll drops.
    /// Thread-safe; at most one such event waits at a time.
    void Wake();

  private:
    SdlWindow() = default;
    void Translate(const void* sdlEvent, std::vector<PlatformEvent>& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool minimized_ = false;
    std::uint32_t wakeEvent_ = 0;           // SDL event type of Wake(); 0: none registered
    std::atomic<bool> wakePending_{false};  // a wake-up event is queued and not yet polled
    std::vector<long long> fingers_;        // SDL finger id per pointer slot (pointer = index)
};

}  // namespace engine::sdl
