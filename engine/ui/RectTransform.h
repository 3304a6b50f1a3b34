#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/RectData.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

/// The layout view of a UI object's rectangle (see RectLayout for the rules). A small value that
/// wraps a scene object; making one gives the object a rectangle if it had none. The object's
/// local position stays the one truth for where its pivot is: anchoredPosition is read from it
/// and writes to it. Changing a rectangle keeps the anchored positions of the UI children below
/// it, so children anchored to a corner follow that corner. Valid while the object lives.
class RectTransform {
  public:
    /// Wraps `object` (must not be null), creating its rectangle when missing.
    explicit RectTransform(SceneObject* object);

    SceneObject* gameObject() const { return object_; }

    /// Lower-left anchor, fraction of the parent's rectangle.
    Vec2 anchorMin() const;
    void SetAnchorMin(Vec2 v);
    /// Upper-right anchor, fraction of the parent's rectangle.
    Vec2 anchorMax() const;
    void SetAnchorMax(Vec2 v);
    /// Sets both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    /// Pivot, fraction of the own rectangle (rotation and scale happen about it).
    Vec2 pivot() const;
    void SetPivot(Vec2 v);
    /// The pivot's offset from the anchor reference point, reference pixels.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// Size minus the anchors' span of the parent, reference pixels.
    Vec2 sizeDelta() const;
    void SetSizeDelta(Vec2 v);
    /// Lower-left corner's offset from the lower-left anchor.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner's offset from the upper-right anchor.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);
    /// Sets sizeDelta so that the rectangle is `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Vec2 size);

    /// The rectangle in its own space: origin at the pivot, before rotation and scale.
    Rect rect() const;
    /// Width and height in reference pixels (before scale).
    Vec2 size() const { return rect().size(); }
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    /// The smallest world rectangle holding the four corners.
    Rect WorldRect() const;
    /// The centre of the rectangle in world space.
    Vec3 WorldCenter() const;
    /// True when the world point lies on the rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vec2 world) const;

    /// The rectangle of any object in its own space: its UI rectangle, or an empty rectangle at
    /// its origin when it has none.
    static Rect LocalRectOf(const SceneObject* object);
    /// The rectangle of the object's parent in the parent's space (empty at the origin for a
    /// root or a parent without a rectangle).
    static Rect ParentRectOf(const SceneObject* object);

  private:
    /// Runs `change` on the rectangle data and re-places this object and the UI objects below
    /// it so that every anchored position is kept.
    template <class F>
    void Change(F&& change);

    SceneObject* object_;
};

}  // namespace engine
