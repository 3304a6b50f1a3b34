/*
 * Starts one endless punch tween on the arrow, its offset made from direction, distance and the
 * reduced-motion amplitude. The fields are read once at the start, so they must be set before it.
 */
#include "game/presentation/ArrowUI.h"

#include "engine/tween/Tweens.h"
#include "game/presentation/MotionSettings.h"

namespace tumblix {

engine::Vec3 ArrowUI::GetEndPosition() const {
    const float d = static_cast<float>(distance);
    switch (direction) {
        case Direction::Up:
            return {0.0f, d, 0.0f};
        case Direction::Down:
            return {0.0f, -d, 0.0f};
        case Direction::Left:
            return {-d, 0.0f, 0.0f};
        case Direction::Right:
            return {d, 0.0f, 0.0f};
        case Direction::UpRight:
            // Diagonals use the full distance on both axes: 10 gives {10, 10}, a path about 14.1
            // long.
            return {d, d, 0.0f};
        case Direction::UpLeft:
            return {-d, d, 0.0f};
        case Direction::DownRight:
            return {d, -d, 0.0f};
        case Direction::DownLeft:
            return {-d, -d, 0.0f};
    }
    // Reached only by a value cast from outside the enumeration.
    return {0.0f, 0.0f, 0.0f};
}

void ArrowUI::OnStart() {
    // With reduced motion the pointer nudges a shorter way, on the same beat.
    const engine::Vec3 end = GetEndPosition() * MotionSettings::Amplitude(1.0f);
    engine::Tweens::PunchPosition(gameObject(), end, duration, 0, 0.0f)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace tumblix
