/*
 * Answers each query from the current engine's TimeState, looked up anew on every call, with a
 * fixed fallback when no engine is current.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const detail::TimeState* State() {
    Engine* e = Engine::Current();
    return e ? &e->time() : nullptr;
}
}  // namespace

float Time::time() {
    // Narrowing to float gets coarser as the run grows: past 131072 s neighbouring floats lie 1/64
    // s apart, about a 60 Hz frame. timeAsDouble keeps the full value.
    return State() ? static_cast<float>(State()->time) : 0.0f;
}
float Time::unscaledTime() {
    return State() ? static_cast<float>(State()->unscaledTime) : 0.0f;
}
float Time::deltaTime() {
    return State() ? State()->deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
    return State() ? State()->unscaledDeltaTime : 0.0f;
}
float Time::timeScale() {
    return State() ? State()->timeScale : 1.0f;
}
void Time::SetTimeScale(float scale) {
    // NaN and infinities become 0. Without the isfinite test, std::max(NaN, 0.0f) would return the
    // NaN.
    if (Engine* e = Engine::Current())
        e->time().timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}
void Time::RequestNextFrame() {
    if (Engine* e = Engine::Current()) e->RequestFrameWithin(0.0);
}
std::int64_t Time::frameCount() {
    return State() ? State()->frameCount : 0;
}
float Time::realtimeSinceStartup() {
    const detail::TimeState* s = State();
    if (!s) return 0.0f;
    return static_cast<float>(s->realtime ? s->realtime() : s->unscaledTime);
}
double Time::timeAsDouble() {
    return State() ? State()->time : 0.0;
}
double Time::unscaledTimeAsDouble() {
    return State() ? State()->unscaledTime : 0.0;
}

}  // namespace engine
