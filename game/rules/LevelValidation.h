#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/LevelInfo.h"

namespace tumblix {

/// One rule a level breaks.
struct LevelRuleBreak {
    std::string rule;     ///< short name of the rule, e.g. "kind-count"
    std::string message;  ///< what is wrong, in words
};

/// What the rules of one level found.
struct LevelValidationResult {
    /// Broken rules, board rules first, then the stored solution's.
    std::vector<LevelRuleBreak> breaks;
    /// The board is well formed enough to be solved (size, tubes, ball ids, kinds).
    bool solvable = true;
    /// Every stored move is legal and the stored solution leaves a won board.
    bool solutionWins = true;
    /// True when no rule is broken.
    bool ok() const { return breaks.empty(); }
};

/// The rules of one level that need no search: board size, a full tube of four balls for each
/// starting entry, ball ids below the ball pictures, every kind exactly four times, one kind
/// per non-spare tube, no tube sorted at the start, and the stored solution replayed under the
/// game's move rule to a won board. The game's level loader skips a level that breaks one; the
/// level tool's check reports them with its own. Standard library only.
class LevelValidation {
  public:
    /// Board rules and solution rules of `level`.
    static LevelValidationResult Validate(const LevelInfo& level);
    /// The board rules; appends what is broken to `breaks` and returns true when the board is
    /// well formed enough to be solved.
    static bool CheckBoard(const LevelInfo& level, std::vector<LevelRuleBreak>& breaks);
    /// Replays the stored solution under the game's move rule (any top ball onto any other
    /// tube with a free slot); appends what is broken and returns true when every move was
    /// legal and the board ends won.
    static bool CheckSolution(const LevelInfo& level, std::vector<LevelRuleBreak>& breaks);
    /// The starting tubes: BallList padded with empty tubes up to TubeCount.
    static std::vector<std::vector<std::int32_t>> StartTubes(const LevelInfo& level);
};

}  // namespace tumblix
