#pragma once

#include <array>
#include <cstdint>

namespace tumblix::levels {

/// The generator's rules for the shape of the level set: which board size each level gets,
/// how hard a board it should be among the candidates drawn for it, its star target and its
/// difficulty figure. The checker holds files to the same rules.
class LevelCurve {
  public:
    /// Levels 1..kIntroLevels introduce the board sizes one after another.
    static constexpr int kIntroLevels = 100;
    /// Level 1 is a 4-tube board whose shortest solution takes at most this many moves.
    static constexpr int kFirstLevelMaxMoves = 4;
    /// Weight of one detour move in the difficulty figure (see Difficulty()).
    static constexpr int kDetourWeight = 4;

    /// One step of the introduction: every level from firstLevel to lastLevel has tubeCount tubes.
    struct IntroTier {
        std::int32_t tubeCount;
        int firstLevel;
        int lastLevel;
    };
    /// The introduction, smallest boards first; together the tiers cover levels 1..kIntroLevels.
    static constexpr std::array<IntroTier, 11> kIntroTiers = {{
        {4, 1, 5},
        {5, 6, 12},
        {6, 13, 20},
        {7, 21, 29},
        {8, 30, 39},
        {9, 40, 49},
        {10, 50, 59},
        {11, 60, 69},
        {12, 70, 79},
        {13, 80, 89},
        {14, 90, 100},
    }};

    /// Tube count of an introduction level (1..kIntroLevels).
    static std::int32_t IntroTubeCount(int levelId);

    /// Smallest tube count a level after the introduction may get, for a file of `count`
    /// levels: 6 right after the introduction, rising to 10 at the last level. The largest is
    /// always 14; the count is drawn uniformly in between.
    static std::int32_t LaterMinTubeCount(int levelId, int count);

    /// Where among its candidates (sorted from easiest to hardest) a level's board is taken,
    /// from 0 (easiest) to 1 (hardest): rising through each introduction tier from 0 to 0.5,
    /// then from 0.25 to 1 over the later levels.
    static double TargetQuantile(int levelId, int count);

    /// Moves above the shortest solution that still earn three stars: half the number of
    /// kinds, rounded up (1 on a 4-tube board, 6 on a 14-tube board).
    static std::int32_t StarSlack(std::int32_t tubeCount);

    /// The difficulty figure: the shortest solution's length plus kDetourWeight for each move
    /// it needs beyond the balls that must move anyway (its detours: balls parked on the way).
    static std::int32_t Difficulty(int optimum, int mustMove);
};

}  // namespace tumblix::levels
