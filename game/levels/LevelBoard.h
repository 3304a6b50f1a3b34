#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/LevelInfo.h"
#include "game/rules/MoveInfo.h"

namespace tumblix::levels {

/// A level's starting board in the exact solver's terms: TubeCount tubes (BallList, then the
/// empty ones), ball ids renumbered to kinds 0..K-1 in ascending id order.
class LevelBoard {
  public:
    /// The solver board of `level`.
    static Board ToBoard(const LevelInfo& level);

    /// The stored-solution form of solver moves made from the starting board of `level`:
    /// 1-based tube ids and the id of the ball each move takes. The moves must be legal.
    static std::vector<MoveInfo> ToSolveInfo(const LevelInfo& level,
                                             const std::vector<Move>& moves);

    /// The starting contents of all TubeCount tubes (BallList, then empty tubes).
    static std::vector<std::vector<std::int32_t>> StartTubes(const LevelInfo& level);

    /// Balls that must move at least once on the way to a won board: every ball except, for
    /// each kind, the longest bottom run of that kind (such a run can stay where it is). A
    /// lower bound on the number of moves.
    static int MustMoveBound(const std::vector<std::vector<std::int32_t>>& tubes);
};

}  // namespace tumblix::levels
