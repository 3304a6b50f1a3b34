#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/rules/LevelInfo.h"

namespace tumblix::levels {

class ProgressBar;

/// Settings of a generation run. The same settings give the same levels, byte for byte, on
/// any number of threads.
struct GenerateOptions {
    /// Levels to make, ids 1..count; default 1000.
    int count = 1000;
    /// Seed of every random choice; default 1.
    std::uint32_t seed = 1;
    /// Threads proving boards; 0 = one per hardware thread. Does not change the result.
    int threads = 0;
    /// Boards drawn and proven for each level, of the sizes LevelCurve::CandidateTubeCount
    /// gives; the level takes the one that fits the curve best (see LevelGenerator). Default 5.
    int candidates = 5;
    /// Memory the exact solver may use for one board, in bytes; default 1 GiB. Measured from
    /// the sizes of its tables, so it too ends a search at the same point everywhere.
    std::size_t proofMemoryBytes = std::size_t{1} << 30;
    /// Safety limit of one proof in seconds, far above what a proof takes; every board drawn
    /// is proven to the end (none is dropped for being hard to prove), and a proof stopped by
    /// this limit would make the result depend on the machine, so the run fails instead.
    /// Default 3600.
    double proofSecondsLimit = 3600.0;
    /// Draws of one candidate before the run gives up with an error; default 1000.
    int maxDraws = 1000;
    /// Advanced once per finished candidate when not null; default null.
    ProgressBar* progress = nullptr;
};

/// What a generation run did.
struct GenerateReport {
    /// Per tube count: boards redrawn because a tube started full of one kind.
    std::map<std::int32_t, int> sortedRedraws;
    /// Boards redrawn for level 1 because they needed more than kFirstLevelMaxMoves moves.
    int firstLevelRedraws = 0;
    /// Boards redrawn for the rule level because the colour rule solved them as fast.
    int ruleLevelRedraws = 0;
    /// Per level in id order: true when no solution under the colour rule is as short.
    std::vector<bool> ruleLevels;
    /// Per tube count, per shortest length: how many shipped levels have it.
    std::map<std::int32_t, std::map<int, int>> optimalLengths;
    /// Proven shortest length of each shipped level, in id order.
    std::vector<int> optima;
    /// The curve report of the levels made (LevelChecker::FormatCurve).
    std::string curve;
    /// Search nodes and seconds spent on all proofs, redrawn boards included.
    std::uint64_t proofNodes = 0;
    double proofSeconds = 0.0;
};

/// Makes the level file: random boards of full tubes with no tube already sorted, a set of
/// kinds per level rotating through all ball pictures, each candidate proven by the exact
/// solver under the game's rule and measured under the colour rule, and one candidate per level
/// taken along the curve (LevelCurve): a breather takes its easiest candidate; any other level
/// those whose optimum drops at most kMaxNeighbourDrop below the level before, and of them the
/// one closest to the target Difficulty (raised when the band's mean would fall below the band
/// before). Either prefers the candidates that keep the band's share of rule levels on its
/// target and at least the share of the band before.
class LevelGenerator {
  public:
    /// Generates options.count levels and fills `report` when it is not null. Throws
    /// std::runtime_error when a candidate cannot be drawn within options.maxDraws.
    static std::vector<LevelInfo> Generate(const GenerateOptions& options,
                                           GenerateReport* report = nullptr);

    /// The random board of one candidate draw: `kinds` (ascending ball ids) four times each,
    /// shuffled into full tubes by a generator seeded from (seed, level, candidate, draw).
    static std::vector<std::vector<std::int32_t>> DrawBoard(const std::vector<std::int32_t>& kinds,
                                                            std::uint32_t seed, int levelId,
                                                            int candidate, int draw);
};

}  // namespace tumblix::levels
