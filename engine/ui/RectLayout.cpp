/*
 * Works out a UI rectangle's size, position and corners by plain arithmetic on its data and the
 * parent's rectangle. Size and AnchorReference are the base: LocalRect builds on the first,
 * PivotPosition on the second, and RectInParent shifts one result by the other. The offset setters
 * change sizeDelta and anchoredPosition, then derive both stored offsets again.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

Vec2 RectLayout::Size(const RectData& data, const Rect& parent) {
    const Vec2 span = data.anchorMax - data.anchorMin;
    return Vec2::Scale(parent.size(), span) + data.sizeDelta;
}

Vec2 RectLayout::AnchorReference(const RectData& data, const Rect& parent) {
    // Anchors 0.2 to 0.6 with pivot 0.5 give 0.4 of the parent; with equal anchors the pivot drops
    // out.
    const Vec2 fraction = data.anchorMin + Vec2::Scale(data.anchorMax - data.anchorMin, data.pivot);
    return parent.min() + Vec2::Scale(parent.size(), fraction);
}

Vec2 RectLayout::PivotPosition(const RectData& data, const Rect& parent) {
    return AnchorReference(data, parent) + data.anchoredPosition;
}

Rect RectLayout::LocalRect(const RectData& data, const Rect& parent) {
    const Vec2 size = Size(data, parent);
    const Vec2 min = -Vec2::Scale(size, data.pivot);
    return {min.x, min.y, size.x, size.y};
}

Rect RectLayout::RectInParent(const RectData& data, const Rect& parent) {
    Rect r = LocalRect(data, parent);
    const Vec2 p = PivotPosition(data, parent);
    r.x += p.x;
    r.y += p.y;
    return r;
}

Vec2 RectLayout::AnchoredPositionFor(const RectData& data, const Rect& parent, Vec2 pivotPosition) {
    return pivotPosition - AnchorReference(data, parent);
}

void RectLayout::UpdateOffsets(RectData& data) {
    data.offsetMin = data.anchoredPosition - Vec2::Scale(data.sizeDelta, data.pivot);
    data.offsetMax = data.offsetMin + data.sizeDelta;
}

void RectLayout::SetOffsetMin(RectData& data, Vec2 offsetMin) {
    // The shift is measured against the stored offset, so that is first brought in line with
    // anchoredPosition and sizeDelta.
    UpdateOffsets(data);
    const Vec2 shift = offsetMin - data.offsetMin;
    data.sizeDelta -= shift;
    // The pivot takes the share 1 - pivot of the shift, which holds the opposite corner still.
    // With pivot 0.5, sizeDelta 100 and anchoredPosition 0, moving offsetMin from -50 to -40 gives
    // sizeDelta 90 and anchoredPosition 5, so offsetMax stays 50.
    data.anchoredPosition += Vec2::Scale(shift, Vec2::One() - data.pivot);
    UpdateOffsets(data);
}

void RectLayout::SetOffsetMax(RectData& data, Vec2 offsetMax) {
    UpdateOffsets(data);
    const Vec2 shift = offsetMax - data.offsetMax;
    data.sizeDelta += shift;
    data.anchoredPosition += Vec2::Scale(shift, data.pivot);
    UpdateOffsets(data);
}

}  // namespace engine
