#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class SceneObject;

/// Places new UI rectangles under a parent, in reference pixels of the canvas.
class UiPlacement {
  public:
    /// A child of `parent` of `size` whose centre sits at `anchor` (fractions of the parent's
    /// rectangle) moved by `offset`.
    static SceneObject* Placed(Engine& engine, const std::string& name, SceneObject* parent,
                               Vec2 anchor, Vec2 size, Vec2 offset);
    /// A child of `parent` covering its whole rectangle.
    static SceneObject* Stretched(Engine& engine, const std::string& name, SceneObject* parent);

    /// Points of the current window per reference pixel: the main camera's scale over the
    /// screen's pixels per point (a 96 dpi window has one pixel per point). 320 x 480 shows a
    /// reference pixel as a quarter point, 540 x 960 as half a point. Kept in the engine's
    /// FrameCache until the frame ends or the window's size or density changes.
    static float PointsPerUnit();
    /// Reference pixels that show as `points` points in the current window.
    static float UnitsForPoints(float points);
    /// `units`, or more where the current window would show it smaller than `points` points.
    static float AtLeastPoints(float units, float points);
};

}  // namespace engine
