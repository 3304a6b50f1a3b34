#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace tumblix {

class BallController;
class TubeController;

/// Sits on every tube and handles a drag that begins on it: lifts the top ball, carries it
/// above the finger and snaps it back when no drop took it.
class DragController : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  public:
    /// Part of the screen height the lifted ball floats above the finger: 5 %.
    static constexpr float kLiftScreenFraction = 0.05f;

    /// The tube on the same object, looked up when the component is created.
    engine::Ref<TubeController> tube;
    /// The ball lifted by the current or last drag of this tube.
    engine::Ref<BallController> targetBall;
    /// The last world position given to the lifted ball.
    engine::Vec3 targetPos{};

    /// Lifts the top ball over every tube and selects the tube; nothing on an empty tube.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    /// Moves the lifted ball to the pointer, 5 % of the screen height higher.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Snaps the ball back into its slot when it is still this tube's lifted ball.
    void OnEndDrag(engine::PointerEventData& eventData) override;

  protected:
    void OnCreate() override;
};

}  // namespace tumblix
