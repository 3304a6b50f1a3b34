#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/Move.h"

namespace tumblix::levels {

/// What an exact solve found.
///
/// proven && solvable: `moves` is a shortest solution and lowerBound == upperBound ==
/// moves.size(). proven && !solvable: no sequence of moves wins the board; both bounds are -1.
/// !proven (budget spent): lowerBound is the best proven lower bound on the shortest length;
/// upperBound is the length of `moves`, the best solution found, or -1 when none was found.
struct ExactSolveResult {
    /// True when the search finished: the answer below is exact.
    bool proven = false;
    /// True when the board can be won (or is not yet known not to be, when !proven).
    bool solvable = false;
    /// A shortest solution when proven, else the best found (possibly empty).
    std::vector<Move> moves;
    /// Proven lower bound on the shortest solution length.
    int lowerBound = 0;
    /// Length of `moves`, or -1 when no solution is known.
    int upperBound = -1;
    /// Boards expanded by the search.
    std::uint64_t nodes = 0;
    /// Wall-clock seconds spent.
    double seconds = 0;
    /// True when the search stopped at ExactSolveOptions::lengthLimit: no solution of at most
    /// that many moves exists (proven is false, lowerBound is the limit + 1, no moves).
    bool beyondLimit = false;
};

}  // namespace tumblix::levels
