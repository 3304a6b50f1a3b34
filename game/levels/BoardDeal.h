#pragma once

#include <cstdint>
#include <vector>

namespace tumblix::levels {

/// The level generator's random deal, shared by the level tool and the daily puzzle: kinds
/// shuffled into full tubes by a seed spread from a few small numbers. The same numbers give the
/// same tubes on every machine.
class BoardDeal {
  public:
    /// SplitMix64's finaliser: spreads `x` over 64 well-mixed bits.
    static std::uint64_t Mix(std::uint64_t x);

    /// The seed of one deal: `seed` mixed with `a`, `b` and `c` in turn (the generator passes the
    /// level id, the candidate slot and the draw).
    static int SeedOf(std::uint32_t seed, int a, int b, int c);

    /// `kinds` (ascending ball ids) four times each, shuffled by a generator seeded with
    /// `dealSeed` into kinds.size() full tubes.
    static std::vector<std::vector<std::int32_t>> Deal(const std::vector<std::int32_t>& kinds,
                                                       int dealSeed);

    /// True when a tube of `tubes` starts full of one kind (such a deal is drawn again).
    static bool HasSortedTube(const std::vector<std::vector<std::int32_t>>& tubes);
};

}  // namespace tumblix::levels
