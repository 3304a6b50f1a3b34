/*
 * Opens an SDL window with its renderer and turns SDL's event queue into PlatformEvents in pixels
 * with y up. Poll empties the queue through Translate, which yields at most one event for each SDL
 * event and drops those the engine has no use for. Wait only sleeps and leaves the queue to Poll.
 * Wake may run on another thread and shares just wakeEvent_, fixed in Open, and the atomic
 * wakePending_ with the main thread; the minimised flag and the finger slots belong to Translate
 * alone.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
    // Touch input arrives as touch events; the mouse events SDL would synthesise from it are
    // ignored below, so every finger is counted once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The reverse direction is off too, so a mouse click does not arrive a second time as a
    // finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    auto noDisplay = [&](const std::string& why) {
        return "cannot open a window: " + why + ". " +
               ((display && *display) || (wayland && *wayland)
                    ? "The display in DISPLAY/WAYLAND_DISPLAY does not answer."
                    : "No display is set (DISPLAY is empty).") +
               " Run with --headless, or start a virtual display: apt-get install xvfb, then "
               "xvfb-run -a tumblix";
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = noDisplay(SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window on one of those
    // would run unseen, so they count only when asked for by name (SDL_VIDEODRIVER).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asked; with SDL_VIDEODRIVER=dummy the window opens
    // unseen, as requested.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = noDisplay("no display driver found (SDL offered only '" + driver + "')");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    w->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!w->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The frame rate is capped by the loop, so no vsync: it would block the idle wait.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable GPU driver the software renderer still gives a working, slower window.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    const Uint32 wake = SDL_RegisterEvents(1);
    // SDL returns -1 when it has no event types left. wakeEvent_ then stays 0, Wake does nothing,
    // and a Wait ends only by a real event or its timeout.
    if (wake != static_cast<Uint32>(-1)) w->wakeEvent_ = wake;
    return w;
}

// The renderer belongs to the window, so it is destroyed first; the video subsystem that carries
// both is released last.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    // Asks the renderer, not the window, whose size is in points and can be smaller on a high-DPI
    // screen.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool SdlWindow::Poll(std::vector<PlatformEvent>& out) {
    std::size_t before = out.size();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (wakeEvent_ != 0 && e.type == wakeEvent_) {
            wakePending_.store(false);  // a Wake() from now on queues a new one
            continue;
        }
        Translate(&e, out);
    }
    // False when the queue held nothing but wake-ups and events Translate dropped.
    return out.size() > before;
}

bool SdlWindow::Wait(double timeoutSeconds) {
    // Up to about 24 days in one call; longer (or infinite) waits have no time limit.
    constexpr double kLongestTimedWait = 2.0e6;
    // Written as a negated "less than" so that NaN takes the unlimited wait along with infinity.
    // The limit of 2.0e6 seconds is 2.0e9 ms, which still fits an int.
    if (!(timeoutSeconds < kLongestTimedWait)) return SDL_WaitEvent(nullptr) != 0;
    // Rounds up, so 0.0004 s sleeps 1 ms; rounding down to 0 would make the caller's loop spin
    // until the time is reached. Negative timeouts become 0.
    int ms = static_cast<int>(std::ceil(std::max(timeoutSeconds, 0.0) * 1000.0));
    // With a null pointer SDL_PollEvent only reports whether an event is there and does not remove
    // it.
    if (ms <= 0) return SDL_PollEvent(nullptr) != 0;
    return SDL_WaitEventTimeout(nullptr, ms) != 0;
}

void SdlWindow::Wake() {
    // The exchange sets the flag and tells whether it was set already, so three calls before the
    // next Poll queue one event, even from different threads.
    if (wakeEvent_ == 0 || wakePending_.exchange(true)) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    // SDL_PushEvent is thread-safe and ends SDL_WaitEvent* on the main thread.
    if (SDL_PushEvent(&e) != 1) wakePending_.store(false);
}

// A `return` inside the switch drops the event; a `break` reaches the push at the end.
void SdlWindow::Translate(const void* raw, std::vector<PlatformEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    using Kind = PlatformEvent::Kind;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    int pw = pixelWidth(), ph = pixelHeight();
    // Mouse positions are window points, y down; the engine wants pixels, y up.
    auto fromPoints = [&](int x, int y, PlatformEvent& ev) {
        // The half aims at the middle of the point. In a 540 x 960 window drawn at 1080 x 1920,
        // point (0, 0) becomes x = 0.5 * 1080 / 540 = 1 and y = 1920 - 1 = 1919.
        ev.x = (x + 0.5f) * pw / std::max(ww, 1);
        ev.y = ph - (y + 0.5f) * ph / std::max(wh, 1);
    };
    auto fromTouch = [&](float x, float y, PlatformEvent& ev) {
        // SDL gives touches as fractions of the window, so no window size is needed: y = 0.25 on
        // 1920 pixels becomes 1440.
        ev.x = x * pw;
        ev.y = ph - y * ph;
    };
    // Fingers get the lowest free pointer id from 0, kept until they lift; -1 is unknown.
    auto fingerSlot = [&](SDL_FingerID id, bool create) -> int {
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            if (fingers_[i] == id) return static_cast<int>(i);
        }
        if (!create) return -1;
        // With fingers in slots 0 and 1, lifting the first frees slot 0 for the next finger while
        // the other stays 1. Slots are marked -1 and not erased, since erasing would renumber the
        // fingers still down.
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            if (fingers_[i] == -1) {
                fingers_[i] = id;
                return static_cast<int>(i);
            }
        }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size()) - 1;
    };

    PlatformEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.kind = Kind::Quit;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.kind = Kind::Pause;
            ev.on = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.kind = Kind::Pause;
            ev.on = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.kind = Kind::Focus;
                    ev.on = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ev.kind = Kind::Focus;
                    ev.on = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // A repeated minimise is dropped, so each pause sent from here is matched by
                    // one resume.
                    if (minimized_) return;
                    minimized_ = true;
                    ev.kind = Kind::Pause;
                    ev.on = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Restoring or maximising a window that was not minimised resumes nothing; it
                    // only needs a redraw.
                    if (!minimized_) {
                        ev.kind = Kind::Exposed;
                        break;
                    }
                    minimized_ = false;
                    ev.kind = Kind::Pause;
                    ev.on = false;
                    break;
                // SDL sends this for every size change, by the player or by the program, while
                // SDL_WINDOWEVENT_RESIZED covers only the former.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.kind = Kind::Resized;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    ev.kind = Kind::Exposed;
                    break;
                default:
                    return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
            fromPoints(e.button.x, e.button.y, ev);
            break;
        case SDL_MOUSEMOTION:
            // Motion passes with or without a button held, so a hovering mouse produces
            // PointerMove as well.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.kind = Kind::PointerMove;
            fromPoints(e.motion.x, e.motion.y, ev);
            break;
        case SDL_FINGERDOWN:
            ev.kind = Kind::PointerDown;
            ev.pointer = fingerSlot(e.tfinger.fingerId, true);
            fromTouch(e.tfinger.x, e.tfinger.y, ev);
            break;
        case SDL_FINGERMOTION:
            ev.kind = Kind::PointerMove;
            ev.pointer = fingerSlot(e.tfinger.fingerId, false);
            // A finger whose press was never seen has no slot, so its movement is dropped.
            if (ev.pointer < 0) return;
            fromTouch(e.tfinger.x, e.tfinger.y, ev);
            break;
        case SDL_FINGERUP:
            ev.kind = Kind::PointerUp;
            ev.pointer = fingerSlot(e.tfinger.fingerId, false);
            if (ev.pointer < 0) return;
            // Freed only after its index is in ev.pointer, so the release still names the pointer
            // that went down.
            fingers_[static_cast<std::size_t>(ev.pointer)] = -1;
            fromTouch(e.tfinger.x, e.tfinger.y, ev);
            break;
        case SDL_KEYDOWN:
            // A held key counts once; the repeats SDL generates are ignored.
            if (e.key.repeat) return;
            ev.kind = Kind::Key;
            // The name follows the keyboard layout, not the key's position; a key SDL has no name
            // for gives an empty string and is dropped.
            ev.key = SDL_GetKeyName(e.key.keysym.sym);
            if (ev.key.empty()) return;
            break;
        case SDL_TEXTINPUT:
            ev.kind = Kind::Text;
            // UTF-8 text as typed, possibly several bytes for one character. A letter key can
            // produce this in addition to its Key event.
            ev.key = e.text.text;
            if (ev.key.empty()) return;
            break;
        default:
            return;
    }
    out.push_back(std::move(ev));
}

}  // namespace engine::sdl
