#pragma once

#include <array>
#include <cstdint>

namespace tumblix::levels {

/// The board sizes of the level set, as the level generator introduces them, and the star rule
/// of a board: shared by the level tool (LevelCurve) and the game (the daily puzzle's size and
/// stars).
class LevelBands {
  public:
    /// A board size and the first level that may have it.
    struct SizeStep {
        std::int32_t tubeCount;
        int firstLevel;
    };
    /// The sizes in the order they are introduced, one at a time. 12, 13 and 14 tubes come late,
    /// as the check of a file must stay within a minute of solver time: measuring such boards
    /// under the colour rule takes up to seconds each.
    static constexpr std::array<SizeStep, 11> kSizeSteps = {{
        {4, 1},
        {5, 2},
        {6, 3},
        {7, 12},
        {8, 25},
        {9, 45},
        {10, 75},
        {11, 120},
        {12, 350},
        {13, 750},
        {14, 950},
    }};

    /// Largest tube count level `levelId` may have: the newest size introduced by then (the
    /// size of the player's band).
    static std::int32_t MaxTubeCount(int levelId) {
        std::int32_t size = kSizeSteps.front().tubeCount;
        for (const SizeStep& step : kSizeSteps)
            if (levelId >= step.firstLevel) size = step.tubeCount;
        return size;
    }

    /// Moves above the shortest solution that still earn three stars: half the number of
    /// kinds, rounded up (1 on a 4-tube board, 6 on a 14-tube board).
    static std::int32_t StarSlack(std::int32_t tubeCount) {
        const std::int32_t kinds = tubeCount - 2;
        return (kinds + 1) / 2;
    }
};

}  // namespace tumblix::levels
