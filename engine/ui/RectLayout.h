#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectData.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The layout rules of UI rectangles, as pure functions of a rectangle's data and its parent's
/// rectangle (both in the parent's local space, reference pixels, origin at the parent's pivot).
///
/// The anchors mark a region of the parent: a point when anchorMin == anchorMax, a stretch when
/// they differ. The rectangle's size is that region's size plus `sizeDelta`; its pivot sits at
/// `anchoredPosition` from the anchor reference point (the point of the region at the pivot's
/// fraction). The corner offsets are the corners' distances from the anchors:
/// offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = offsetMin + sizeDelta. So a
/// stretched rectangle (anchors 0..1) with zero offsets covers its parent exactly.
class RectLayout {
  public:
    /// Size of the rectangle in reference pixels.
    static Vec2 Size(const RectData& data, const Rect& parent);
    /// The anchor reference point in the parent's space (where anchoredPosition is measured).
    static Vec2 AnchorReference(const RectData& data, const Rect& parent);
    /// The pivot's position in the parent's space: the x and y of the local position.
    static Vec2 PivotPosition(const RectData& data, const Rect& parent);
    /// The rectangle in its own space (origin at the pivot, before rotation and scale).
    static Rect LocalRect(const RectData& data, const Rect& parent);
    /// The rectangle in the parent's space (unrotated, unscaled).
    static Rect RectInParent(const RectData& data, const Rect& parent);
    /// anchoredPosition for a pivot at `pivotPosition` in the parent's space.
    static Vec2 AnchoredPositionFor(const RectData& data, const Rect& parent, Vec2 pivotPosition);

    /// Sets both offsets from anchoredPosition and sizeDelta (keeps the data consistent).
    static void UpdateOffsets(RectData& data);
    /// Moves the lower-left corner to `offsetMin` from anchorMin, keeping the upper-right one.
    static void SetOffsetMin(RectData& data, Vec2 offsetMin);
    /// Moves the upper-right corner to `offsetMax` from anchorMax, keeping the lower-left one.
    static void SetOffsetMax(RectData& data, Vec2 offsetMax);
};

}  // namespace engine
