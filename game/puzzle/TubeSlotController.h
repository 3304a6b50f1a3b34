#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tumblix {

class BallController;

/// One place in a tube; holds at most one ball, whose object then hangs under the slot.
class TubeSlotController : public engine::Component {
  public:
    /// Seconds of the move of an added ball to the slot centre (shortened with reduced motion;
    /// nothing in the rules waits for it).
    static constexpr float kAddBallDuration = 0.25f;

    /// The ball in this slot, or none.
    engine::Ref<BallController> ball;

    /// True when the slot holds no ball.
    bool IsEmpty() const { return !ball; }
    /// Puts `newBall` into this slot: its object hangs under the slot (world position kept),
    /// scale 1, and moves to the slot centre over 0.25 s when `animate`, at once otherwise.
    void AddBall(BallController* newBall, bool animate);
    /// Forgets the ball; its object is not moved.
    void RemoveBall() { ball = nullptr; }
    /// Stops the ball's tweens without completing them, returns its object to its pool and
    /// leaves the slot empty.
    void PrepareForPool();
};

}  // namespace tumblix
