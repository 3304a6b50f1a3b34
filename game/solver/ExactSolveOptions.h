#pragma once

#include <cstddef>
#include <cstdint>

namespace tumblix::levels {

/// Limits of one exact solve.
struct ExactSolveOptions {
    /// Wall-clock budget in seconds; default 60. The search stops at the first check past it.
    double timeBudgetSeconds = 60;
    /// Budget for the search's tables in bytes; default 1 GiB.
    std::size_t memoryBudgetBytes = std::size_t{1} << 30;
    /// Boards the search may expand before it stops (0: no limit); default 0. Unlike the time
    /// budget it stops a search at the same point on every machine and under any load.
    std::uint64_t nodeBudget = 0;
    /// Which moves count. kAnyBall is the game's rule: any top ball onto any tube with room.
    /// kSameColour is the genre's usual colour rule: a ball only onto an empty tube or a ball
    /// of its own kind. Default kAnyBall.
    enum class MoveRule { kAnyBall, kSameColour };
    MoveRule moveRule = MoveRule::kAnyBall;
    /// When above 0, the search stops as soon as it has proven that every solution is longer
    /// than this many moves (the result then has beyondLimit set); default 0 (no limit).
    int lengthLimit = 0;
    /// When true (default), a search that has not finished after `incumbentAfterNodes` boards
    /// first looks for a short solution (not proven, in at most a tenth of the time budget) and
    /// then only for shorter ones: it ends as soon as none is left. False keeps the plain
    /// search (for measuring what the incumbent buys).
    bool useIncumbent = true;
    /// Boards expanded before the incumbent is looked for; default 2048 (most boards are proven
    /// sooner, and their search stays as it was: the incumbent only pays on long searches).
    /// 0: before the first.
    std::uint64_t incumbentAfterNodes = 2048;
};

}  // namespace tumblix::levels
