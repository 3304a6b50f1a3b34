/*
 * Estimates a level's shortest solution by repeated play-outs of one SolverPlayout, keeping the
 * least length. A negative length from Run marks a cut play-out, which becomes kNoResult or a
 * count in the figures.
 */
#include "game/levels/LevelSolver.h"

#include "engine/core/Log.h"
#include "game/levels/SolverPlayout.h"

namespace tumblix {

std::int32_t LevelSolver::SolveLevelRoutine(const LevelInfo& level, engine::RandomState& random,
                                            int maxIterations) {
    SolverPlayout playout(level, random);
    const int length = playout.Run(maxIterations);
    return length < 0 ? kNoResult : length;
}

std::int32_t LevelSolver::SolveLevel(const LevelInfo& level, engine::RandomState& random, int runs,
                                     int maxIterations, Figures* figures) {
    std::int32_t best = kNoResult;
    Figures local;
    // One model reused across play-outs; each run starts again from the level's board.
    SolverPlayout playout(level, random);
    for (int i = 0; i < runs; ++i) {
        // The first run uses the board the constructor was given; the random state is not reseeded
        // here between runs.
        if (i > 0) playout.Reset(level);
        const int length = playout.Run(maxIterations);
        if (length < 0) {
            ++local.cut;
            continue;
        }
        // kNoResult is the int32 maximum, so it survives only when no play-out gives a smaller
        // length.
        if (length < best) best = length;
        if (length > local.longest) local.longest = length;
    }
    if (figures) *figures = local;
    engine::Log::Error(MinResultText(best));
    return best;
}

std::string LevelSolver::MinResultText(std::int32_t best) {
    return kMinResultPrefix + std::to_string(best);
}

}  // namespace tumblix
