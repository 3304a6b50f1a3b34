/*
 * Creates child objects and sets their rectangles through a short-lived RectTransform, and
 * converts between reference pixels and points. Both conversions rest on PointsPerUnit, which
 * combines the main viewport's scale with the screen density.
 */
#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

SceneObject* UiPlacement::Placed(Engine& engine, const std::string& name, SceneObject* parent,
                                 Vec2 anchor, Vec2 size, Vec2 offset) {
    SceneObject* object = engine.CreateObject(name, parent);
    RectTransform rect(object);
    // Equal anchors span no area of the parent, so sizeDelta below is the full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

SceneObject* UiPlacement::Stretched(Engine& engine, const std::string& name, SceneObject* parent) {
    SceneObject* object = engine.CreateObject(name, parent);
    RectTransform rect(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return object;
}

float UiPlacement::PointsPerUnit() {
    Engine* engine = Engine::Current();
    std::optional<float>* cached = engine ? &engine->frameCache().pointsPerUnit : nullptr;
    // Tests whether a value is present, not its size, so a cached 0 counts as well.
    if (cached && *cached) return **cached;
    // A scale of 0.5 gives 0.5 at 96 dpi and 0.25 at 192 dpi.
    const float perUnit = Camera::MainViewport().Scale() * 96.0f / Screen::dpi();
    if (cached) *cached = perUnit;
    return perUnit;
}

float UiPlacement::UnitsForPoints(float points) {
    const float perUnit = PointsPerUnit();
    // An empty window has scale 0; the points are then returned unchanged instead of dividing by
    // zero. At 0.5, 11 points become 22 units.
    return perUnit > 0.0f ? points / perUnit : points;
}

float UiPlacement::AtLeastPoints(float units, float points) {
    return std::max(units, UnitsForPoints(points));
}

}  // namespace engine
