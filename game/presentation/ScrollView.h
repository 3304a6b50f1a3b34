#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace tumblix {

/// A vertical scroll area: a drag on the object (or on anything under it without its own drag
/// handler) moves the scroll position with the finger; at the release the list glides on with
/// the drag's speed and slows down in unscaled (virtual) time. The position is clamped to
/// [0, maxPosition()] at every step: 0 shows the top of the content, maxPosition() its end.
/// Units are reference pixels of the canvas. Owners read `position()` and lay out their content
/// in `onScrolled`, which runs in the same frame as every change.
class ScrollView : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  public:
    /// Share of the gliding speed kept after one second; default 0.135.
    static constexpr float kDecelerationRate = 0.135f;
    /// Gliding stops below this speed, reference pixels per second.
    static constexpr float kStopSpeed = 10.0f;
    /// How fast the measured drag speed follows the finger (per second).
    static constexpr float kVelocitySmoothing = 10.0f;

    /// Height of the scrolled content and of the visible area, reference pixels.
    void SetExtent(float contentHeight, float viewportHeight);
    float contentHeight() const { return contentHeight_; }
    float viewportHeight() const { return viewportHeight_; }
    /// The largest position: content height minus the visible height, at least 0.
    float maxPosition() const;

    /// The scroll position, reference pixels from the top of the content.
    float position() const { return position_; }
    /// Moves to `value`, clamped, and stops any gliding.
    void SetPosition(float value);
    /// Speed of the gliding (or of the drag), reference pixels per second; positive scrolls on.
    float velocity() const { return velocity_; }
    /// Stops any gliding (a finger put on a moving list); true when the list was gliding.
    bool Catch();
    /// True between the start and the end of a drag.
    bool dragging() const { return dragging_; }

    /// Called after each change of the position.
    std::function<void()> onScrolled;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    std::string ClassName() const override { return "ScrollView"; }

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    /// Moves by `delta`, clamped; true when the position changed.
    bool MoveBy(float delta);

    float contentHeight_ = 0.0f;
    float viewportHeight_ = 0.0f;
    float position_ = 0.0f;
    float velocity_ = 0.0f;
    float dragThisFrame_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace tumblix
