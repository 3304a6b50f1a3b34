/*
 * Keeps the window's size and density as a service of the current engine. Reads fall back to
 * shared defaults and add nothing to the engine, while the first write creates the service;
 * without an engine, writes do nothing.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
};

const ScreenState& Read() {
    static const ScreenState defaults;
    Engine* e = Engine::Current();
    if (!e) return defaults;
    const ScreenState* s = e->Service<ScreenState>();
    return s ? *s : defaults;
}

ScreenState* Write() {
    Engine* e = Engine::Current();
    return e ? &e->GetOrAddService<ScreenState>() : nullptr;
}

}  // namespace

int Screen::width() {
    return Read().width;
}
int Screen::height() {
    return Read().height;
}
float Screen::dpi() {
    return Read().dpi;
}

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = Write()) {
        s->width = std::max(width, 1);
        s->height = std::max(height, 1);
        Engine::Current()->frameCache().Clear();  // answers that depend on the window
    }
}

void Screen::SetDpi(float dpi) {
    // A NaN density fails this comparison too, so it changes nothing.
    if (ScreenState* s = Write(); s && dpi > 0.0f) {
        s->dpi = dpi;
        // UiPlacement::PointsPerUnit caches a value divided by the dpi, which would otherwise stay
        // stale until the frame ends.
        Engine::Current()->frameCache().Clear();
    }
}

}  // namespace engine
