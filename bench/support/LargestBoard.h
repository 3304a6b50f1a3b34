// Shared by the frame benchmarks: the largest board the layouts hold, made up rather than read
// from the level file, so the figure does not move when the shipped levels change.
#pragma once

#include <cstdint>

#include "game/rules/LevelInfo.h"

namespace tumblix::bench {

/// 12 kinds of 4 balls in 12 tubes and two spare tubes, as the largest levels have; level id 1.
inline LevelInfo LargestLevel() {
    LevelInfo level;
    level.Id = 1;
    level.TubeCount = 14;
    level.StarMoveTarget = 60;
    for (std::int32_t t = 0; t < 12; ++t)
        level.BallList.push_back({t, (t + 5) % 12, (t + 7) % 12, (t + 11) % 12});
    return level;
}

}  // namespace tumblix::bench
