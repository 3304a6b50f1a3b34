#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/presentation/Direction.h"

namespace tumblix {

/// A pointer animation on an arrow picture: from its start on, the arrow moves out by
/// `distance` in `direction` and back over `duration` seconds, without overshoot, for ever.
class ArrowUI : public engine::Component {
  public:
    /// How far the arrow moves, reference pixels (on both axes for a diagonal).
    int distance = 0;
    /// Seconds of one repetition.
    float duration = 1.0f;
    /// Which way it moves.
    Direction direction = Direction::Up;

    /// The offset of one swing: (0, d), (0, -d), (-d, 0), (d, 0), (d, d), (-d, d), (d, -d),
    /// (-d, -d) for Up, Down, Left, Right, UpRight, UpLeft, DownRight, DownLeft; zero for a
    /// value outside the enumeration.
    engine::Vec3 GetEndPosition() const;

  protected:
    void OnStart() override;
};

}  // namespace tumblix
