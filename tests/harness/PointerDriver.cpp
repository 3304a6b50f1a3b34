/*
 * Turns gestures into posted pointer events with one engine frame after each. The compound
 * gestures are built from Press, MoveTo and Release, which share the last position, so a move
 * starts where the previous call ended.
 */
#include "tests/harness/PointerDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tumblix::test {

using engine::EventSystem;
using engine::Vec2;
using engine::Vec3;

PointerDriver::PointerDriver(EngineHarness& harness, int pointerId)
    : harness_(harness), id_(pointerId) {}

Vec2 PointerDriver::ScreenPointOf(const engine::SceneObject* object) const {
    if (!object) return {};
    const Vec2 centre = engine::RectTransform::LocalRectOf(object).center();
    const Vec3 world = object->TransformPoint({centre.x, centre.y, 0.0f});
    return engine::Camera::MainViewport().WorldToScreen(world).xy();
}

void PointerDriver::Press(Vec2 screen) {
    position_ = screen;
    EventSystem::Of(harness_.engine()).PostPointerDown(screen, id_);
    harness_.Tick();
}

void PointerDriver::MoveTo(Vec2 screen, int steps) {
    if (steps < 1) steps = 1;
    // Fixed before the loop, because position_ changes in it. From x = 0 to 60 in 6 steps the
    // posts are 10, 20, up to 60.
    const Vec2 start = position_;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        position_ = start + (screen - start) * t;
        EventSystem::Of(harness_.engine()).PostPointerMove(position_, id_);
        harness_.Tick();
    }
    // Stores the exact target, free of any rounding in the interpolation.
    position_ = screen;
}

void PointerDriver::Release(Vec2 screen) {
    position_ = screen;
    EventSystem::Of(harness_.engine()).PostPointerUp(screen, id_);
    harness_.Tick();
}

// Leaves position_ alone, so a later MoveTo starts from the last posted point.
void PointerDriver::Cancel() {
    EventSystem::Of(harness_.engine()).PostPointerCancel(id_);
    harness_.Tick();
}

void PointerDriver::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    MoveTo(to, steps);
    Release(to);
}

void PointerDriver::Drag(const engine::SceneObject* from, const engine::SceneObject* to,
                         int steps) {
    Drag(ScreenPointOf(from), ScreenPointOf(to), steps);
}

// A single point makes a press and a release with no move between.
void PointerDriver::DragAlong(const std::vector<Vec2>& points, int stepsEach) {
    if (points.empty()) return;
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) MoveTo(points[i], stepsEach);
    Release(points.back());
}

void PointerDriver::Click(Vec2 screen) {
    Press(screen);
    Release(screen);
}

void PointerDriver::Click(const engine::SceneObject* object) {
    Click(ScreenPointOf(object));
}

}  // namespace tumblix::test
