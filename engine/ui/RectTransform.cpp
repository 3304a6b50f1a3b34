/*
 * Reads and edits a scene object's rectangle while keeping its local position, its RectData and
 * the UI children below it in step. Getters of positions and offsets derive them from the local
 * position, because the stored copies can lag behind it. Setters go through Change, which records
 * anchored positions under the old layout, edits the data, then writes new local positions. Parent
 * rectangles are not cached: they are worked out by walking up the parent chain on demand.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

Vec2 AnchoredOf(const SceneObject* o, const Rect& parentRect) {
    return RectLayout::AnchoredPositionFor(*o->rect(), parentRect, o->localPosition().xy());
}

// Writes the anchored position into the data, refreshes the offsets, and moves the object to
// match. Local z is carried over, since layout decides only x and y.
void Place(SceneObject* o, const Rect& parentRect, Vec2 anchored) {
    RectData& d = *o->rect();
    d.anchoredPosition = anchored;
    RectLayout::UpdateOffsets(d);
    const Vec2 p = RectLayout::PivotPosition(d, parentRect);
    const Vec3 local = o->localPosition();
    o->SetLocalPosition({p.x, p.y, local.z});
}

struct Saved {
    SceneObject* object;
    Vec2 anchored;
};

// Depth first, parents before children: the UI objects below `root` with their anchored
// positions as they are now.
void SaveBelow(const SceneObject* root, std::vector<Saved>& out) {
    const Rect own = RectTransform::LocalRectOf(root);
    for (SceneObject* child : root->children()) {
        // A child without a rectangle ends the walk on that branch, so UI objects further below it
        // are neither saved nor re-placed.
        if (!child->rect()) continue;
        out.push_back({child, AnchoredOf(child, own)});
        SaveBelow(child, out);
    }
}

}  // namespace

RectTransform::RectTransform(SceneObject* object) : object_(object) {
    // The other methods dereference the object's rect() without a check and rely on this call.
    object_->EnsureRect();
}

// Recurses through ParentRectOf up the chain until it meets null or an object without a rectangle,
// which counts as an empty rectangle. The result depends on anchors, pivots and sizeDelta, not on
// where the objects are positioned.
Rect RectTransform::LocalRectOf(const SceneObject* object) {
    if (!object || !object->rect()) return {};
    return RectLayout::LocalRect(*object->rect(), ParentRectOf(object));
}

Rect RectTransform::ParentRectOf(const SceneObject* object) {
    if (!object) return {};
    return LocalRectOf(object->parent());
}

// Everything must be recorded before the edit: anchored positions are computed from local
// positions and parent rectangles, and the edit alters the latter for the children. A child 10
// left of the right edge of a 100 wide, centre-pivoted parent has local x 40; when the parent
// grows to 200, its saved -10 puts it at 90.
template <class F>
void RectTransform::Change(F&& change) {
    const Rect parentRect = ParentRectOf(object_);
    const Vec2 anchored = AnchoredOf(object_, parentRect);
    std::vector<Saved> below;
    SaveBelow(object_, below);

    RectData& d = *object_->rect();
    // The stored value may be older than the local position, so the edit starts from the one just
    // measured.
    d.anchoredPosition = anchored;
    change(d);
    // Takes the value the edit left behind, as the offset setters move anchoredPosition along with
    // sizeDelta. The parent rectangle is unaffected by this object's edit and can be reused.
    Place(object_, parentRect, d.anchoredPosition);
    // Parent rectangles are fetched afresh here because the edit may have resized them.
    for (const Saved& s : below) Place(s.object, ParentRectOf(s.object), s.anchored);
}

Vec2 RectTransform::anchorMin() const {
    return object_->rect()->anchorMin;
}
Vec2 RectTransform::anchorMax() const {
    return object_->rect()->anchorMax;
}
Vec2 RectTransform::pivot() const {
    return object_->rect()->pivot;
}
Vec2 RectTransform::sizeDelta() const {
    return object_->rect()->sizeDelta;
}

Vec2 RectTransform::anchoredPosition() const {
    return AnchoredOf(object_, ParentRectOf(object_));
}

Vec2 RectTransform::offsetMin() const {
    // Works on a copy so that the getter leaves the object's stored data alone.
    RectData d = *object_->rect();
    d.anchoredPosition = anchoredPosition();
    RectLayout::UpdateOffsets(d);
    return d.offsetMin;
}

Vec2 RectTransform::offsetMax() const {
    RectData d = *object_->rect();
    d.anchoredPosition = anchoredPosition();
    RectLayout::UpdateOffsets(d);
    return d.offsetMax;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Change([&](RectData& d) { d.anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Change([&](RectData& d) { d.anchorMax = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Change([&](RectData& d) {
        d.anchorMin = min;
        d.anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    // anchoredPosition is kept, so the rectangle itself moves: with point anchors and width 100,
    // going from pivot 0.5 to 0 changes its span around the pivot from -50..50 to 0..100.
    Change([&](RectData& d) { d.pivot = v; });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Change([&](RectData& d) { d.anchoredPosition = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Change([&](RectData& d) { d.sizeDelta = v; });
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Change([&](RectData& d) { RectLayout::SetOffsetMin(d, v); });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Change([&](RectData& d) { RectLayout::SetOffsetMax(d, v); });
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    const Rect parentRect = ParentRectOf(object_);
    Change([&](RectData& d) {
        // The anchors already supply part of the size: in a 400 wide parent, anchors 0.25 to 0.75
        // span 200, so a width of 300 needs a sizeDelta of 100.
        d.sizeDelta = size - Vec2::Scale(parentRect.size(), d.anchorMax - d.anchorMin);
    });
}

Rect RectTransform::rect() const {
    return LocalRectOf(object_);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {object_->TransformPoint({r.xMin(), r.yMin(), 0}),
            object_->TransformPoint({r.xMin(), r.yMax(), 0}),
            object_->TransformPoint({r.xMax(), r.yMax(), 0}),
            object_->TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    // Starts from a real corner; starting from zero would stretch the result to include the world
    // origin.
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vec3 RectTransform::WorldCenter() const {
    const Vec2 c = rect().center();
    return object_->TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Vec3 scale = object_->lossyScale();
    // A zero scale on either axis cannot be inverted, so such a rectangle contains no point.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vec3 local = object_->InverseTransformPoint({world.x, world.y, 0});
    return rect().Contains(local.xy());
}

}  // namespace engine
