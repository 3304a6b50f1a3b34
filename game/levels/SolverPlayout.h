#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/LevelInfo.h"
#include "game/rules/TubeInfo.h"

namespace tumblix {

/// One play-out of the randomised level solver on the light board model, one iteration per
/// Step() so a timed routine can spread it over frames and a tool can run it straight through.
/// The model is the level's BallList tubes (ids 1, 2, ...) plus two empty tubes.
class SolverPlayout {
  public:
    /// What one iteration did.
    enum class StepKind {
        Pairing,   ///< a ball went onto a one-kind stack of its kind
        Fallback,  ///< no pair anywhere: a mixed tube's top ball went to a spare place
        Free,      ///< no one-kind stack: a random ball went to a random tube with room
        NoMove,    ///< the fallback found no tube with room ("Aha"); nothing moved
    };

    /// Builds the model of `level`. `random` must outlive the play-out; its draws are the
    /// play-out's only source of chance.
    SolverPlayout(const LevelInfo& level, engine::RandomState& random);

    /// Puts the model back to the starting board of `level` and the count to 0.
    void Reset(const LevelInfo& level);

    /// Runs one iteration (at most one move), counts it, and returns true when afterwards
    /// every model tube is empty or completed.
    bool Step();

    /// Steps until the board is won or `maxIterations` iterations have run. Returns the
    /// number of iterations when won, or -1 when the bound cut the play-out.
    int Run(int maxIterations);

    /// Iterations made so far.
    int count() const { return count_; }
    /// True when the last Step() left a won board.
    bool won() const { return won_; }
    /// What the last Step() did.
    StepKind lastStep() const { return lastStep_; }
    /// The model tubes in id order.
    const std::vector<TubeInfo>& tubes() const { return tubes_; }

  private:
    StepKind PairOrFallback();
    StepKind FreeMove();
    void MoveTop(std::size_t source, std::size_t target);
    static bool Sorted(const TubeInfo& tube) { return tube.IsEmpty() || tube.isCompleted; }

    engine::RandomState& random_;
    std::vector<TubeInfo> tubes_;
    int count_ = 0;
    bool won_ = false;
    StepKind lastStep_ = StepKind::NoMove;
    // Kind of each tube's top ball as an index into kinds_ (-1 when empty), how many tubes show
    // each kind on top, and the number of empty or completed tubes: kept up to date by every
    // move so an iteration reads plain numbers instead of searching the tubes.
    int KindIndex(std::int32_t ballId) const;
    std::vector<std::int32_t> kinds_;  // distinct ball ids, ascending
    std::vector<int> tops_;
    std::vector<int> topCount_;
    std::size_t sortedCount_ = 0;
    // Scratch lists of tube indices, kept to avoid allocating on every iteration.
    std::vector<std::size_t> oneKind_, candidates_, choice_;
};

}  // namespace tumblix
