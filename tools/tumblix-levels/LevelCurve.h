#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/levels/LevelBands.h"

namespace tumblix::levels {

/// The generator's rules for the shape of the level set: which board sizes a level may have,
/// how hard it should be, where the easier levels fall, how many levels need the game's own
/// move rule, its star target and its difficulty figure. The checker holds files to the same
/// rules (see tools/tumblix-levels/README.md).
class LevelCurve {
  public:
    /// Level 1 is a 4-tube board whose shortest solution takes at most this many moves.
    static constexpr int kFirstLevelMaxMoves = 4;
    /// Weight of one detour move in the difficulty figure (see Difficulty()).
    static constexpr int kDetourWeight = 4;
    /// The level that teaches the move rule: its shortest solution puts a ball on a ball of
    /// another kind, as no solution under the colour rule is as short (see IsRuleLevel).
    static constexpr int kRuleLevel = 3;
    /// Levels per band: the mean Difficulty of each band is at least the one before, and so is
    /// its share of rule levels (less one level: see kRuleShareSlack).
    static constexpr int kBandSize = 50;
    /// Every kBreatherEvery-th level, from kFirstBreather on, is a breather: the easiest of its
    /// candidates, at most the mean Difficulty of the levels just before it. They fall in the
    /// middle of each ten, never last in a band, so the band's other levels balance them.
    static constexpr int kBreatherEvery = 10;
    static constexpr int kFirstBreather = 15;
    /// Rule levels a band may have fewer than the band before: once every candidate tends to
    /// be a rule level, a band can miss one where none of a level's candidates fits the drop
    /// rule and needs the rule.
    static constexpr int kRuleShareSlack = 1;
    /// Largest drop of the shortest length from one level to the next, except into a breather.
    static constexpr int kMaxNeighbourDrop = 8;

    /// The board sizes and the first level of each (LevelBands, shared with the game).
    using SizeStep = LevelBands::SizeStep;
    static constexpr auto kSizeSteps = LevelBands::kSizeSteps;

    /// Largest tube count level `levelId` may have: the newest size introduced by then.
    static std::int32_t MaxTubeCount(int levelId);
    /// Smallest tube count level `levelId` may have: two sizes below the largest (at least 4).
    static std::int32_t MinTubeCount(int levelId);
    /// Tube count of candidate `slot` of level `levelId`: the candidates spread over the
    /// allowed sizes, two of five at the largest, two one below, one two below. The rule
    /// level's are all the size introduced with it, a breather's all the smallest allowed.
    static std::int32_t CandidateTubeCount(int levelId, int slot);

    /// True for the designed easier levels.
    static bool IsBreather(int levelId);

    /// The Difficulty the generator aims at for a level that is not a breather: the typical
    /// Difficulty of a board between the two largest sizes allowed (nearer the smaller), rising
    /// as the sizes come in.
    static double TargetDifficulty(int levelId);

    /// The share of rule levels the generator aims at in the band of `levelId`: none is
    /// asked for before the rule level; then a quarter, rising by a tenth per band up to all.
    static double TargetRuleShare(int levelId);

    /// The band (from 0) of a level id.
    static int Band(int levelId) { return (levelId - 1) / kBandSize; }

    /// Moves above the shortest solution that still earn three stars: half the number of
    /// kinds, rounded up (1 on a 4-tube board, 6 on a 14-tube board).
    static std::int32_t StarSlack(std::int32_t tubeCount);

    /// The difficulty figure: the shortest solution's length plus kDetourWeight for each move
    /// it needs beyond the balls that must move anyway (its detours: balls parked on the way).
    static std::int32_t Difficulty(int optimum, int mustMove);
};

}  // namespace tumblix::levels
