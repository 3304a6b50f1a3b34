#pragma once

#include <cstdint>
#include <memory>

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

/// The plain search of SolveExact (no short-solution pass, nothing looked for past a budget),
/// run in steps of a few boards, so that a caller without threads can spread one proof over
/// frames. The answer does not depend on how the steps are cut: the same board and options
/// expand the same boards in the same order. Throws like SolveExact on construction.
class ExactSearch {
  public:
    /// A search of `board` within the memory, time and node budgets and the move rule of
    /// `options` (its incumbent settings and length limit are not used).
    ExactSearch(const Board& board, const ExactSolveOptions& options);
    ~ExactSearch();
    ExactSearch(const ExactSearch&) = delete;
    ExactSearch& operator=(const ExactSearch&) = delete;

    /// Expands at most `boards` more boards (at least one); true once the search has ended.
    bool Step(std::uint64_t boards);
    /// True once the search has ended: a shortest solution found, no solution left, or a
    /// budget spent.
    bool done() const;
    /// The answer once done: proven and solvable with a shortest solution, proven and not
    /// solvable, or not proven (a budget spent: no moves, the proven lower bound). `nodes` is
    /// counted as the steps go; `seconds` sums the time spent in steps.
    const ExactSolveResult& result() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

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
