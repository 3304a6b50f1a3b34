/*
 * Checks the random play-outs that sort a level's tubes and count the iterations they take. Small
 * hand-written boards pin down a single choice of Step and repeat it over many seeds, since the
 * tube it picks can depend on the generator. Random boards check whole runs: they end won, keep
 * their balls, and in one test have each step matched against the rules model. The last two tests
 * compare SolveLevel with its single play-outs and read its result from the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/levels/LevelSolver.h"
#include "game/levels/SolverPlayout.h"
#include "game/rules/Board.h"

namespace tumblix {
namespace {

// Builds a level whose TubeCount is two more than the listed tubes, so three lists give 5. The
// size is read before the list is moved from, because a moved-from vector no longer has a reliable
// size.
LevelInfo LevelOf(std::vector<std::vector<std::int32_t>> balls) {
    LevelInfo level;
    level.Id = 1;
    level.TubeCount = static_cast<std::int32_t>(balls.size()) + 2;
    level.BallList = std::move(balls);
    return level;
}

// A random board as the level file holds them: kinds x 4 balls in full tubes.
LevelInfo RandomBoard(int kinds, engine::RandomState& random) {
    std::vector<std::int32_t> balls;
    for (int k = 0; k < kinds; ++k)
        for (int i = 0; i < 4; ++i) balls.push_back(k * 3 + 1);  // ids need not be contiguous
    // Shuffles from the back: each pass swaps a random ball into position n - 1, which later
    // passes leave alone because n has shrunk.
    for (std::size_t n = balls.size(); n > 1; --n)
        std::swap(balls[static_cast<std::size_t>(random.Range(0, static_cast<int>(n)))],
                  balls[n - 1]);
    std::vector<std::vector<std::int32_t>> tubes(static_cast<std::size_t>(kinds));
    for (std::size_t i = 0; i < balls.size(); ++i) tubes[i / 4].push_back(balls[i]);
    return LevelOf(tubes);
}

TEST(SolverPlayout, ModelIsBallListPlusTwoEmptyTubesNumberedFromOne) {
    engine::RandomState random(1);
    SolverPlayout playout(LevelOf({{0, 1, 0, 1}, {}, {1, 0, 1, 0}}), random);
    ASSERT_EQ(playout.tubes().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(playout.tubes()[i].tubeId, static_cast<int>(i + 1));
    EXPECT_EQ(playout.tubes()[2].ballList, (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_TRUE(playout.tubes()[1].IsEmpty());
    EXPECT_TRUE(playout.tubes()[4].IsEmpty());
    EXPECT_EQ(playout.count(), 0);
}

TEST(SolverPlayout, PairingGivesTheSingleBallToTheStackOfThree) {
    // Tube 1 holds one ball of kind 5, tube 2 three; whichever the strategy picks first, the
    // single ball must move, never one of the three.
    const LevelInfo level = LevelOf({{5}, {5, 5, 5}, {7, 7, 7, 7}});
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        engine::RandomState random(seed);
        SolverPlayout playout(level, random);
        EXPECT_TRUE(playout.Step());
        EXPECT_EQ(playout.lastStep(), SolverPlayout::StepKind::Pairing);
        EXPECT_TRUE(playout.tubes()[0].IsEmpty());
        EXPECT_TRUE(playout.tubes()[1].isCompleted);
        EXPECT_EQ(playout.count(), 1);
    }
}

// The last element of a ball list is the top of the tube: {1, 2, 2, 2} gives up its last 2 and
// becomes {1, 2, 2}, while tube 2 grows to {2, 2}.
TEST(SolverPlayout, PairingTakesAMatchingTopBallFromAMixedTube) {
    const LevelInfo level = LevelOf({{1, 2, 2, 2}, {2}, {1, 1, 1}});
    for (int seed = 0; seed < 100; ++seed) {
        SCOPED_TRACE(seed);
        engine::RandomState random(seed);
        SolverPlayout playout(level, random);
        playout.Step();
        ASSERT_EQ(playout.lastStep(), SolverPlayout::StepKind::Pairing);
        // Either the 2 from the mixed tube joins tube 2, or the 1 stack gets nothing (no 1 on
        // top elsewhere): the 1s never move.
        EXPECT_EQ(playout.tubes()[2].ballList, (std::vector<std::int32_t>{1, 1, 1}));
        EXPECT_EQ(playout.tubes()[1].ballList, (std::vector<std::int32_t>{2, 2}));
        EXPECT_EQ(playout.tubes()[0].ballList, (std::vector<std::int32_t>{1, 2, 2}));
    }
}

struct FallbackCase {
    const char* name;
    std::vector<std::vector<std::int32_t>> balls;
    std::size_t expectedTarget;  // index of the tube that must receive the ball
};

std::ostream& operator<<(std::ostream& out, const FallbackCase& c) {
    return out << c.name;
}

class SolverPlayoutFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(SolverPlayoutFallback, PrefersTheEmptyTubeWithTheLowestId) {
    const FallbackCase& c = GetParam();
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        engine::RandomState random(seed);
        SolverPlayout playout(LevelOf(c.balls), random);
        playout.Step();
        ASSERT_EQ(playout.lastStep(), SolverPlayout::StepKind::Fallback);
        const auto& tubes = playout.tubes();
        for (std::size_t i = 0; i < tubes.size(); ++i) {
            // Picks the tubes that were empty at the start, whether spare or listed as empty. The
            // size test comes first because spare tubes have no entry in c.balls. The target must
            // hold one ball and the other empty tubes none.
            if (c.balls.size() <= i || c.balls[i].empty()) {
                EXPECT_EQ(tubes[i].ballList.size(), i == c.expectedTarget ? 1u : 0u)
                    << "tube " << i + 1;
            }
        }
    }
}

// The names become test suffixes, so they must be unique and hold only letters, digits and
// underscores. expectedTarget counts from zero: 1 means tube 2, and 3 means tube 4, the first
// spare after three listed tubes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolverPlayoutFallback,
    testing::Values(
        // One-kind stack of 0 with no 0 on top elsewhere: no pair, so a mixed tube's top ball
        // goes to an empty tube, the lowest id among tubes 2, 4, 6 and 7.
        FallbackCase{"EmptyTubeBetweenFilledOnes", {{0, 1}, {}, {0}, {}, {1, 2}}, 1},
        // Only the two spare tubes are empty: the first of them.
        FallbackCase{"OnlyTheSpareTubes", {{0, 1, 1}, {0}, {1, 0, 2}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolverPlayout, PlayoutsOnRandomBoardsEndWonWithinTheBound) {
    const int seed = 20240611;
    std::printf("seed %d\n", seed);
    // Boards and play-outs draw from separate generators, so the boards stay the same even if a
    // play-out starts to use more or fewer random numbers.
    engine::RandomState boards(seed);
    engine::RandomState random(seed + 1);
    int longest = 0;
    for (int kinds = 2; kinds <= 12; ++kinds) {
        for (int board = 0; board < 10; ++board) {
            const LevelInfo level = RandomBoard(kinds, boards);
            std::map<std::int32_t, int> before;
            for (const auto& tube : level.BallList)
                for (std::int32_t id : tube) ++before[id];
            SolverPlayout playout(level, random);
            for (int run = 0; run < 20; ++run) {
                SCOPED_TRACE(testing::Message()
                             << "kinds " << kinds << " board " << board << " run " << run);
                // The constructor has already loaded the level for run 0. Later runs must load it
                // again, or they would start from the sorted tubes the run before left.
                if (run > 0) playout.Reset(level);
                const int length = playout.Run(LevelSolver::kMaxPlayoutIterations);
                // A run cut by the bound returns -1, so this also requires the run to end within
                // it.
                ASSERT_GE(length, 1);
                longest = std::max(longest, length);
                std::map<std::int32_t, int> after;
                for (const TubeInfo& tube : playout.tubes()) {
                    EXPECT_TRUE(tube.IsEmpty() || tube.isCompleted);
                    EXPECT_LE(tube.ballList.size(), 4u);
                    for (std::int32_t id : tube.ballList) ++after[id];
                }
                // Equal maps mean no ball was lost, doubled or changed: for kinds = 2 both hold
                // four of id 1 and four of id 4.
                EXPECT_EQ(after, before);
            }
        }
    }
    std::printf("longest play-out: %d iterations (bound %d)\n", longest,
                LevelSolver::kMaxPlayoutIterations);
}

// The play-out's tubes as a board of the rules model.
tumblix::Board ModelOf(const SolverPlayout& playout) {
    tumblix::Board board;
    for (const TubeInfo& tube : playout.tubes()) board.tubes.push_back(tube.ballList);
    return board;
}

// The play-out keeps its own tubes with cached flags and top counts: over seeded random boards
// every iteration must be exactly one move the rules model allows (none for NoMove), each
// tube's flags must match the model's, and won() must be the model's win test.
TEST(SolverPlayout, EveryIterationIsOneModelMoveAndWonIsTheModelsTest) {
    engine::RandomState boards(2024);
    for (int kinds = 2; kinds <= 6; ++kinds) {
        for (int n = 0; n < 12; ++n) {
            const LevelInfo level = RandomBoard(kinds, boards);
            engine::RandomState random(kinds * 100 + n);
            SolverPlayout playout(level, random);
            tumblix::Board model = ModelOf(playout);
            for (int step = 0; step < 3000 && !playout.won(); ++step) {
                playout.Step();
                const tumblix::Board after = ModelOf(playout);
                if (playout.lastStep() == SolverPlayout::StepKind::NoMove) {
                    ASSERT_EQ(after, model);
                } else {
                    bool oneMove = false;
                    const int count = static_cast<int>(model.tubes.size());
                    // Tries moves between tubes, each on a fresh copy because Apply changes the
                    // board, until one yields exactly the play-out's tubes. If no allowed single
                    // move explains them, oneMove stays false.
                    for (int from = 0; from < count && !oneMove; ++from) {
                        for (int to = 0; to < count && !oneMove; ++to) {
                            tumblix::Board next = model;
                            oneMove = next.Apply({from, to}) && next == after;
                        }
                    }
                    ASSERT_TRUE(oneMove)
                        << model.FormatCompact() << " -> " << after.FormatCompact();
                }
                // Moves the model forward, so the next step is compared with the board just before
                // it and not with the start.
                model = after;
                ASSERT_EQ(playout.won(), model.IsWon()) << model.FormatCompact();
                for (const TubeInfo& tube : playout.tubes()) {
                    ASSERT_EQ(tube.isCompleted, !tube.IsEmpty() && TubeSettled(tube.ballList));
                    ASSERT_EQ(tube.HasAvailableSlot(), HasRoom(tube.ballList.size()));
                }
            }
        }
    }
}

TEST(SolverPlayout, TheBoundCutsAPlayoutAndAStepCanContinueIt) {
    // No board of this size is won in two iterations: at least 8 balls must move.
    const LevelInfo level = LevelOf({{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}});
    engine::RandomState random(3);
    SolverPlayout playout(level, random);
    // Run(2) gives up with -1 but keeps the tubes and the count, so the next Run goes on from
    // there.
    EXPECT_EQ(playout.Run(2), -1);
    EXPECT_EQ(playout.count(), 2);
    EXPECT_FALSE(playout.won());
    const int length = playout.Run(LevelSolver::kMaxPlayoutIterations);
    EXPECT_GE(length, 8);
    EXPECT_TRUE(playout.won());
    EXPECT_EQ(LevelSolver::SolveLevelRoutine(level, random, 2), LevelSolver::kNoResult);
}

TEST(SolverPlayout, SortedStartStillTakesAnIteration) {
    engine::RandomState random(4);
    SolverPlayout playout(LevelOf({{2, 2, 2, 2}, {3, 3, 3, 3}}), random);
    EXPECT_GE(playout.Run(LevelSolver::kMaxPlayoutIterations), 1);
}

TEST(SolverPlayout, BoardWithoutBallsRaisesTheRandomItemError) {
    engine::RandomState random(5);
    SolverPlayout playout(LevelOf({}), random);
    try {
        // Only the two spare tubes exist and both are empty, so Step has no ball to choose and
        // throws; FAIL is reached only if it returns normally.
        playout.Step();
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
}

TEST(LevelSolver, SolveLevelLogsTheShortestOfItsPlayouts) {
    const int seed = 77;
    engine::RandomState boards(seed);
    const LevelInfo level = RandomBoard(5, boards);
    // Equal seeds give both generators the same sequence, so SolveLevel with a must meet the same
    // 300 play-outs as the loop with b. One extra draw in SolveLevel could make the results
    // differ.
    engine::RandomState a(seed), b(seed);
    // kNoResult is the largest 32-bit signed value, so std::min replaces it with the first real
    // length.
    std::int32_t expected = LevelSolver::kNoResult;
    for (int i = 0; i < 300; ++i)
        expected = std::min(expected, LevelSolver::SolveLevelRoutine(level, b));

    engine::LogCapture capture;
    const std::int32_t best = LevelSolver::SolveLevel(level, a, 300);
    EXPECT_EQ(best, expected);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"MinResult : " + std::to_string(expected)});
}

TEST(LevelSolver, SolveLevelWithEveryPlayoutCutReportsNoResult) {
    engine::RandomState random(6);
    engine::LogCapture capture;
    const LevelInfo level = LevelOf({{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}});
    // Five play-outs of at most 2 iterations cannot sort this board, so the minimum is never
    // lowered and the log shows kNoResult's number.
    EXPECT_EQ(LevelSolver::SolveLevel(level, random, 5, 2), LevelSolver::kNoResult);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "MinResult : 2147483647"));
}

}  // namespace
}  // namespace tumblix
