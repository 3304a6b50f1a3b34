#pragma once

#include "game/rules/Board.h"
#include "game/solver/ExactSolveOptions.h"
#include "game/solver/ExactSolveResult.h"

namespace tumblix::levels {

/// Finds a shortest winning move sequence for `board` by A* search with an admissible lower
/// bound, within the budgets of `options`. A search still running after
/// `options.incumbentAfterNodes` boards first takes a short solution from SolveUpper (in at most
/// a tenth of the time budget) and then only looks for shorter ones; when none is left, that
/// solution is the answer. When the budget runs out, the answer is that short solution (found
/// then, in a tenth of the time budget more, at least 0.05 s, if not yet), else what a greedy
/// search finds in that time, with the proven lower bound beside it.
/// Deterministic: the same board and options give the same moves (a result cut by the time budget
/// may differ in where it stopped; so may the moves, never the length, of a proven answer whose
/// short solution was cut by its share of the time budget). Safe to call from several threads at
/// once. Throws std::invalid_argument when the board is malformed (see Board::Problem) or outside
/// the solver's range (more than 16 tubes or 15 kinds, or a kind present more than kTubeCapacity
/// times).
ExactSolveResult SolveExact(const Board& board, const ExactSolveOptions& options = {});

/// A short solution found fast, with no proof that it is shortest: beam searches ranked by the
/// quick bound, then a pass that replaces detours with shorter move sequences. The result has
/// `moves` (replayable, empty when none was found; upperBound = its length or -1), lowerBound =
/// ExactLowerBound(board), proven when the two meet, and the time budget of `options` bounds
/// the work (its node budget and length limit are not used). Throws like SolveExact.
ExactSolveResult SolveUpper(const Board& board, const ExactSolveOptions& options = {});

/// The admissible lower bound the search uses, for `board` as it stands: never more than the
/// length of a shortest solution. Throws like SolveExact for boards outside its range.
int ExactLowerBound(const Board& board);

}  // namespace tumblix::levels
