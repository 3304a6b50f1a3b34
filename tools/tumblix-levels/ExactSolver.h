#pragma once

#include "game/puzzle/Board.h"
#include "tools/tumblix-levels/ExactSolveOptions.h"
#include "tools/tumblix-levels/ExactSolveResult.h"

namespace tumblix::levels {

/// Finds a shortest winning move sequence for `board` by A* search with an admissible lower
/// bound, within the budgets of `options`. When the budget runs out, a greedy search gets a
/// tenth of the time budget more (at least 0.05 s; the same node and memory budgets) to find
/// some solution for the upper bound.
/// Deterministic: the same board and options give the same moves (a result cut by the time budget
/// may differ in where it stopped). Safe to call from several threads at once. Throws
/// std::invalid_argument when the board is malformed (see Board::Problem) or outside the solver's
/// range (more than 16 tubes or 15 kinds, or a kind present more than kTubeCapacity times).
ExactSolveResult SolveExact(const Board& board, const ExactSolveOptions& options = {});

/// The admissible lower bound the search uses, for `board` as it stands: never more than the
/// length of a shortest solution. Throws like SolveExact for boards outside its range.
int ExactLowerBound(const Board& board);

}  // namespace tumblix::levels
