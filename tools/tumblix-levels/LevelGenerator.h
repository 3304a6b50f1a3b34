#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/puzzle/LevelInfo.h"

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
    /// Boards drawn and proven for each level; the level takes the one at its place on the
    /// difficulty curve. Default 3.
    int candidates = 3;
    /// Proof budget of one board in search nodes (boards the exact solver expands); a board
    /// that does not prove within it is redrawn. Counted in nodes, not seconds, so the same
    /// board ends the same way on any machine, under any load and on any number of threads.
    std::uint64_t proofNodes = 600;
    /// Memory the exact solver may use for one board, in bytes; default 1 GiB. Measured from
    /// the sizes of its tables, so it too ends a search at the same point everywhere.
    std::size_t proofMemoryBytes = std::size_t{1} << 30;
    /// Safety limit of one proof in seconds, far above what the node budget takes; a proof
    /// stopped by it would make the result depend on the machine, so the run fails instead.
    /// Default 3600.
    double proofSecondsLimit = 3600.0;
    /// Draws of one candidate before the run gives up with an error; default 1000.
    int maxDraws = 1000;
    /// Advanced once per finished candidate when not null; default null.
    ProgressBar* progress = nullptr;
};

/// What a generation run did.
struct GenerateReport {
    /// Per tube count: boards redrawn because they did not prove within the budget.
    std::map<std::int32_t, int> budgetRedraws;
    /// Per tube count: boards redrawn because a tube started full of one kind.
    std::map<std::int32_t, int> sortedRedraws;
    /// Boards redrawn for level 1 because they needed more than kFirstLevelMaxMoves moves.
    int firstLevelRedraws = 0;
    /// Per tube count, per shortest length: how many shipped levels have it.
    std::map<std::int32_t, std::map<int, int>> optimalLengths;
    /// Proven shortest length of each shipped level, in id order.
    std::vector<int> optima;
    /// Search nodes and seconds spent on all proofs, redrawn boards included.
    std::uint64_t proofNodes = 0;
    double proofSeconds = 0.0;
};

/// Makes the level file: a curve of board sizes (LevelCurve), a set of kinds per level
/// rotating through all ball pictures, random boards of full tubes with no tube already
/// sorted, each proven by the exact solver and stored with its shortest solution.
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
