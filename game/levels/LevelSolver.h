#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

/// The randomised level solver: many play-outs of a simple strategy on the light board model,
/// keeping the shortest. A development yardstick for a level's StarMoveTarget; the game's own
/// flow never runs it.
class LevelSolver {
  public:
    /// Play-outs made by SolveLevel().
    static constexpr int kPlayoutRuns = 10000;
    /// Iterations after which a play-out is given up. The strategy finishes every shipped
    /// board in a few hundred iterations at most; the bound only stops boards it cannot finish.
    static constexpr int kMaxPlayoutIterations = 200000;
    /// Result of a play-out that the bound cut, and of SolveLevel() when every play-out was cut.
    static constexpr std::int32_t kNoResult = std::numeric_limits<std::int32_t>::max();
    /// Prefix of the line SolveLevel() writes to the error log.
    static constexpr const char* kMinResultPrefix = "MinResult : ";

    /// One play-out from the starting board of `level`: returns the number of iterations it
    /// took to a won board, or kNoResult when `maxIterations` (default kMaxPlayoutIterations)
    /// cut it.
    static std::int32_t SolveLevelRoutine(const LevelInfo& level,
                                          engine::RandomState& random = engine::Random::State(),
                                          int maxIterations = kMaxPlayoutIterations);

    /// Figures of a SolveLevel() run beyond its result.
    struct Figures {
        std::int32_t longest = 0;  ///< iterations of the longest play-out that won
        int cut = 0;               ///< play-outs the iteration bound cut
    };

    /// Runs `runs` play-outs (default kPlayoutRuns), writes "MinResult : " and the shortest
    /// length to the engine's error log, and returns that length (kNoResult when none won).
    /// Fills `figures` when it is not null.
    static std::int32_t SolveLevel(const LevelInfo& level,
                                   engine::RandomState& random = engine::Random::State(),
                                   int runs = kPlayoutRuns,
                                   int maxIterations = kMaxPlayoutIterations,
                                   Figures* figures = nullptr);

    /// The log line of SolveLevel() for a result.
    static std::string MinResultText(std::int32_t best);
};

}  // namespace tumblix
