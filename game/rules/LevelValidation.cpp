/*
 * Judges one level by its data alone: the shape of the starting board first, then a replay of the
 * stored solution move by move. The two checks share nothing but the list of broken rules, to
 * which both append, so a caller can run either by itself. The board check keeps going after a
 * broken rule and gathers the rest, while the replay stops at the first illegal move, since later
 * moves depend on the board it would have left. The returned flags are narrower than the list: a
 * check can return true and still have added entries.
 */
#include "game/rules/LevelValidation.h"

#include <algorithm>
#include <map>

#include "game/rules/Board.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Move.h"

namespace tumblix {

namespace {

std::string Str(long long v) {
    return std::to_string(v);
}

// A starting tube already full of one kind (the rules model's settled test, empty tubes aside).
bool SortedTube(const std::vector<std::int32_t>& tube) {
    // The emptiness test comes first because TubeSettled also accepts an empty tube, and the
    // caller reads tube[0] for its message.
    return !tube.empty() && TubeSettled(tube);
}

void Fail(std::vector<LevelRuleBreak>& breaks, const char* rule, std::string message) {
    breaks.push_back(LevelRuleBreak{rule, std::move(message)});
}

}  // namespace

LevelValidationResult LevelValidation::Validate(const LevelInfo& level) {
    LevelValidationResult result;
    result.solvable = CheckBoard(level, result.breaks);
    result.solutionWins = CheckSolution(level, result.breaks);
    return result;
}

std::vector<std::vector<std::int32_t>> LevelValidation::StartTubes(const LevelInfo& level) {
    std::vector<std::vector<std::int32_t>> tubes = level.BallList;
    // Padded no further than the largest board: a hostile TubeCount must not size memory.
    const auto count = static_cast<std::size_t>(std::clamp(level.TubeCount, 0, kMaxTubeCount));
    // Only ever grows the list: TubeCount 6 with 4 entries gives 6 tubes, the last two empty, but
    // entries beyond TubeCount stay on the board.
    if (tubes.size() < count) tubes.resize(count);
    return tubes;
}

// Short tubes, a wrong number of kinds and sorted tubes are reported without clearing the result;
// the other rules clear it.
bool LevelValidation::CheckBoard(const LevelInfo& level, std::vector<LevelRuleBreak>& breaks) {
    bool solvable = true;
    const std::int32_t tubes = level.TubeCount;
    if (tubes < kMinTubeCount || tubes > kMaxTubeCount) {
        Fail(breaks, "tube-count",
             "TubeCount is " + Str(tubes) + "; it must be from " + Str(kMinTubeCount) + " to " +
                 Str(kMaxTubeCount));
        solvable = false;
    }
    // Raised to 0 before the cast, as a TubeCount of 1 gives -1, which would turn into a huge
    // unsigned size.
    const auto filled = static_cast<std::size_t>(std::max(0, tubes - kSpareTubeCount));
    if (level.BallList.size() != filled) {
        Fail(breaks, "ball-list",
             "BallList has " + Str(static_cast<long long>(level.BallList.size())) +
                 " entries; a board of " + Str(tubes) + " tubes needs " +
                 Str(static_cast<long long>(filled)) + " (every tube but the two empty ones)");
        solvable = false;
    }
    for (std::size_t i = 0; i < level.BallList.size(); ++i) {
        const auto size = static_cast<long long>(level.BallList[i].size());
        if (size > kTubeCapacity) {
            Fail(breaks, "tube-size",
                 "tube " + Str(static_cast<long long>(i + 1)) + " holds " + Str(size) +
                     " balls; a tube has " + Str(kTubeCapacity) + " slots");
            solvable = false;
        } else if (size < kTubeCapacity) {
            Fail(breaks, "tube-size",
                 "tube " + Str(static_cast<long long>(i + 1)) + " holds " + Str(size) +
                     " balls; every starting tube is full (" + Str(kTubeCapacity) + " balls)");
        }
    }
    // Counted over the whole board, and ordered, so messages come out by ascending ball id.
    std::map<std::int32_t, long long> counts;
    for (const auto& tube : level.BallList)
        for (std::int32_t id : tube) ++counts[id];
    for (const auto& [id, count] : counts) {
        if (id < 0 || id >= kBallKindCount) {
            Fail(breaks, "ball-id",
                 "ball id " + Str(id) + " is outside 0.." + Str(kBallKindCount - 1) +
                     " (the pictures of the ball template)");
            solvable = false;
        }
    }
    for (const auto& [id, count] : counts) {
        if (count != kBallsPerKind) {
            Fail(breaks, "kind-count",
                 "kind " + Str(id) + " is present " + Str(count) +
                     (count == 1 ? " time" : " times") + "; every kind must be present exactly " +
                     Str(kBallsPerKind) + " times");
            solvable = false;
        }
    }
    // A kind that is absent has no entry in counts, so the loop above cannot notice it. With
    // TubeCount 6, three tubes full of balls and one empty entry can hold 3 kinds of 4 balls each:
    // every count is right, yet 4 kinds are needed.
    if (static_cast<long long>(counts.size()) != static_cast<long long>(tubes) - kSpareTubeCount) {
        Fail(breaks, "kinds",
             Str(static_cast<long long>(counts.size())) + " kinds on a board of " + Str(tubes) +
                 " tubes; it must have " + Str(static_cast<long long>(tubes) - kSpareTubeCount));
    }
    for (std::size_t i = 0; i < level.BallList.size(); ++i) {
        const auto& tube = level.BallList[i];
        if (SortedTube(tube))
            Fail(breaks, "sorted-tube",
                 "tube " + Str(static_cast<long long>(i + 1)) + " starts full of one kind (" +
                     Str(tube[0]) + ")");
    }
    return solvable;
}

// Replays the stored solution under the game's move rule (the rules model). Returns true when
// every move was legal and the board ends won.
bool LevelValidation::CheckSolution(const LevelInfo& level, std::vector<LevelRuleBreak>& breaks) {
    Board board{StartTubes(level)};
    int wrongBalls = 0;
    std::string firstWrongBall;
    // Called before each fault that ends the replay and once after the loop, so wrong ball ids are
    // listed ahead of it. Three mismatches give one entry: the first one's text plus "(and 2 more
    // moves)".
    auto reportBalls = [&] {
        if (wrongBalls == 0) return;
        std::string more;
        if (wrongBalls > 1) more = " (and " + Str(wrongBalls - 1) + " more moves)";
        Fail(breaks, "solution-ball", firstWrongBall + more);
    };
    for (std::size_t i = 0; i < level.SolveInfo.size(); ++i) {
        const MoveInfo& m = level.SolveInfo[i];
        const std::string move = "move " + Str(static_cast<long long>(i + 1)) + " (tube " +
                                 Str(m.sourceTube) + " to tube " + Str(m.targetTube) + ")";
        // Stored ids start at 1 and board indices at 0; an id of 0 becomes -1, which Check refuses
        // as no tube.
        const Move step{m.sourceTube - 1, m.targetTube - 1};
        const MoveFault fault = board.Check(step);
        // The board can have more tubes than TubeCount when BallList is too long, so Check alone
        // would let a move use the extra ones.
        if (fault == MoveFault::NoSuchTube || m.sourceTube > level.TubeCount ||
            m.targetTube > level.TubeCount) {
            reportBalls();
            Fail(breaks, "solution-tubes",
                 move + " names a tube outside 1.." + Str(level.TubeCount));
            return false;
        }
        if (fault != MoveFault::None) {
            reportBalls();
            Fail(breaks, "solution-move", move + " " + std::string(MoveFaultText(fault)));
            return false;
        }
        // Read before Apply takes the ball away; the passed check guarantees that the source tube
        // holds one.
        const std::int32_t top = board.tubes[static_cast<std::size_t>(step.from)].back();
        // The count rises only on a mismatch, and the text is kept only for the first. A wrong id
        // neither stops the replay nor changes the returned value.
        if (top != m.ballId && wrongBalls++ == 0)
            firstWrongBall =
                move + " records ball " + Str(m.ballId) + " but moves ball " + Str(top);
        board.Apply(step);
    }
    reportBalls();
    // Goes tube by tube to name the first unsettled one. With no stored moves the starting board
    // itself is judged.
    for (std::size_t t = 0; t < board.tubes.size(); ++t) {
        if (!TubeSettled(board.tubes[t])) {
            Fail(breaks, "solution-wins",
                 "after the " + Str(static_cast<long long>(level.SolveInfo.size())) +
                     " moves of SolveInfo tube " + Str(static_cast<long long>(t + 1)) +
                     " is neither empty nor full of one kind");
            return false;
        }
    }
    return true;
}

}  // namespace tumblix
