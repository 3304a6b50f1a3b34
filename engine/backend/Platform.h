#pragma once

#include <string>
#include <vector>

#include "engine/backend/PlatformEvent.h"

namespace engine {

class Engine;

/// What the run loop needs from a backend: a drawing surface of some pixel size, the events of
/// the platform, a way to sleep until the next event, drawing a frame and writing it to a PNG.
/// Three implementations: the SDL window, the headless one and the web page.
class Platform {
  public:
    virtual ~Platform() = default;

    /// Drawing surface width in pixels.
    virtual int pixelWidth() const = 0;
    /// Drawing surface height in pixels.
    virtual int pixelHeight() const = 0;
    /// True for a real window (frames are capped and idle frames wait for input).
    virtual bool windowed() const = 0;
    /// True when the host calls RunLoop::Step once per display frame (a browser's animation
    /// frames): the loop then never sleeps or caps frames itself. Default false.
    virtual bool hostPaced() const { return false; }

    /// Appends pending platform events to `out`, oldest first.
    virtual void Poll(std::vector<PlatformEvent>& out) = 0;
    /// Sleeps until an event arrives, Wake() is called or `timeoutSeconds` pass (infinity: no
    /// time limit); true when an event is waiting. The headless platform returns false at once.
    virtual bool Wait(double timeoutSeconds) = 0;
    /// Ends a Wait in progress, or makes the next one return at once. Thread-safe: the
    /// main-thread queue calls it from the posting thread. Default: nothing (no Wait sleeps).
    virtual void Wake() {}
    /// Draws the engine's current scene and shows it (nothing headless). A window skips frames
    /// that would look exactly like the one on screen.
    virtual void Draw(Engine& engine) = 0;
    /// True when the last Draw showed something new (always false headless).
    virtual bool FrameChanged() const = 0;
    /// Draws the engine's current scene into a PNG file at the surface's pixel size. False with
    /// `error` set when it cannot.
    virtual bool Screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
    /// Puts `text` on the desktop clipboard; false when it could not. The default has no
    /// clipboard and keeps nothing (the engine's Clipboard records the text).
    virtual bool SetClipboardText(const std::string& text) {
        (void)text;
        return true;
    }
};

}  // namespace engine
