#include "game/presentation/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Camera.h"

namespace tumblix {

namespace {

/// Reference pixels per screen pixel of the main camera (1 without a window).
float ReferencePerPixel() {
    const float scale = engine::Camera::MainViewport().Scale();
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

}  // namespace

void ScrollView::SetExtent(float contentHeight, float viewportHeight) {
    contentHeight_ = std::max(0.0f, contentHeight);
    viewportHeight_ = std::max(0.0f, viewportHeight);
    const float clamped = std::clamp(position_, 0.0f, maxPosition());
    if (clamped != position_) {
        position_ = clamped;
        velocity_ = 0.0f;
        if (onScrolled) onScrolled();
    }
}

float ScrollView::maxPosition() const {
    return std::max(0.0f, contentHeight_ - viewportHeight_);
}

void ScrollView::SetPosition(float value) {
    velocity_ = 0.0f;
    const float clamped = std::clamp(value, 0.0f, maxPosition());
    if (clamped == position_) return;
    position_ = clamped;
    if (onScrolled) onScrolled();
}

bool ScrollView::Catch() {
    const bool gliding = !dragging_ && velocity_ != 0.0f;
    if (gliding) velocity_ = 0.0f;
    return gliding;
}

bool ScrollView::MoveBy(float delta) {
    const float next = std::clamp(position_ + delta, 0.0f, maxPosition());
    if (next == position_) return false;
    position_ = next;
    if (onScrolled) onScrolled();
    return true;
}

void ScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
    dragging_ = true;
    velocity_ = 0.0f;  // a new touch catches a gliding list
    dragThisFrame_ = 0.0f;
    // The way the finger went before the drag began (the event system's threshold), so the
    // list stays under the finger from the press on; the move of this event comes with OnDrag.
    const float before = eventData.position.y - eventData.pressPosition.y - eventData.delta.y;
    MoveBy(before * ReferencePerPixel());
}

void ScrollView::OnDrag(engine::PointerEventData& eventData) {
    if (!dragging_) return;
    // A finger moving up (screen y grows) pulls the content up: further down the list.
    const float delta = eventData.delta.y * ReferencePerPixel();
    dragThisFrame_ += delta;
    MoveBy(delta);
}

void ScrollView::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
    dragThisFrame_ = 0.0f;
    // Nothing to glide into at a clamped end.
    if ((velocity_ < 0.0f && position_ <= 0.0f) || (velocity_ > 0.0f && position_ >= maxPosition()))
        velocity_ = 0.0f;
}

void ScrollView::OnUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    if (dragging_) {
        // The speed of the finger, smoothed over the last frames.
        const float measured = dragThisFrame_ / dt;
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * kVelocitySmoothing);
        dragThisFrame_ = 0.0f;
        return;
    }
    if (velocity_ == 0.0f) return;
    engine::Time::RequestNextFrame();  // the glide moves by the clock, not by a tween
    if (!MoveBy(velocity_ * dt)) {
        velocity_ = 0.0f;  // reached an end
        return;
    }
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (std::abs(velocity_) < kStopSpeed) velocity_ = 0.0f;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
    dragThisFrame_ = 0.0f;
}

}  // namespace tumblix
