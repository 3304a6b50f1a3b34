// The next-move hint's search: its first move starts a proven-shortest solution from the board
// as it stands (against the breadth-first oracle, after wrong moves too), and its worker hands
// the result to the main thread while frames go on.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/puzzle/NextMoveSearch.h"
#include "game/rules/Board.h"
#include "game/solver/ExactSolver.h"
#include "tests/harness/EngineFixture.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::test {
namespace {

using levels::testing::BfsLength;
using levels::testing::Deal;
using levels::testing::RandomBoard;

// The scene's kinds are ball pictures, not 0..K-1: the search must number them itself. One
// picture per kind of the largest board (12 kinds).
constexpr int kPictures[] = {17, 4, 23, 9, 0, 12, 5, 20, 1, 14, 8, 22};

Board AsPictures(Board board) {
    for (auto& tube : board.tubes)
        for (int& kind : tube) kind = kPictures[kind];
    return board;
}

// `count` random legal moves: the player's own wandering, wrong moves included.
void Wander(Board& board, std::mt19937& rng, int count) {
    for (int made = 0; made < count;) {
        std::uniform_int_distribution<int> tube(0, static_cast<int>(board.tubes.size()) - 1);
        if (board.Apply({tube(rng), tube(rng)})) ++made;
    }
}

struct OracleCase {
    int kinds;
    int tubes;
    Deal deal;
    int wrongMoves;
};

class NextMoveAgainstBfs : public ::testing::TestWithParam<OracleCase> {};

TEST_P(NextMoveAgainstBfs, FirstMoveStartsAShortestSolution) {
    const OracleCase c = GetParam();
    const unsigned seed =
        7000u + static_cast<unsigned>(c.kinds * 100 + c.tubes * 10 + c.wrongMoves);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    int proven = 0;
    for (int round = 0; round < 25; ++round) {
        Board board = RandomBoard(rng, c.kinds, c.tubes, c.deal);
        Wander(board, rng, c.wrongMoves);
        const std::optional<int> shortest = BfsLength(board);
        const NextMoveHint hint = FindNextMove(AsPictures(board), 10.0);
        SCOPED_TRACE(board.FormatCompact());
        if (board.IsWon()) {
            EXPECT_EQ(hint.kind, NextMoveHint::Kind::Won);
            continue;
        }
        if (!shortest) {
            EXPECT_EQ(hint.kind, NextMoveHint::Kind::NoSolution);
            continue;
        }
        ASSERT_EQ(hint.kind, NextMoveHint::Kind::Proven);
        EXPECT_EQ(hint.movesLeft, *shortest);
        Board after = board;
        ASSERT_TRUE(after.Apply(hint.move)) << "the hinted move is legal";
        const std::optional<int> rest = after.IsWon() ? std::optional<int>(0) : BfsLength(after);
        ASSERT_TRUE(rest.has_value());
        EXPECT_EQ(*rest, *shortest - 1) << "the hinted move keeps to a shortest solution";
        ++proven;
    }
    EXPECT_GT(proven, 0) << "every board of the row was won or unsolvable";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, NextMoveAgainstBfs,
    ::testing::Values(OracleCase{2, 4, Deal::FullTubes, 0}, OracleCase{2, 4, Deal::FullTubes, 2},
                      OracleCase{3, 5, Deal::FullTubes, 0}, OracleCase{3, 5, Deal::FullTubes, 2},
                      OracleCase{3, 5, Deal::FullTubes, 7}, OracleCase{3, 4, Deal::FullTubes, 3},
                      OracleCase{3, 5, Deal::Scattered, 0}, OracleCase{3, 4, Deal::Scattered, 0}));

struct FixedCase {
    const char* name;
    const char* board;
    NextMoveHint::Kind kind;
};

class NextMoveFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(NextMoveFixed, Answers) {
    const NextMoveHint hint = FindNextMove(Board::ParseCompact(GetParam().board), 10.0);
    EXPECT_EQ(hint.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, NextMoveFixed,
    ::testing::Values(FixedCase{"Sorted", "AAAA.BBBB.-.-", NextMoveHint::Kind::Won},
                      // Every tube full and no ball can move.
                      FixedCase{"Stuck", "AAAB.BBBA", NextMoveHint::Kind::NoSolution},
                      FixedCase{"OneMoveLeft", "AAA.BBBB.A", NextMoveHint::Kind::Proven}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NextMoveBudget, ACutSearchGivesAGoodMoveNotTheBest) {
    // A 12-kind deal of the largest board, cut after one board expanded: the answer is the
    // short solution found beside the search, with no proof.
    std::mt19937 rng(4242);
    std::printf("seed 4242\n");
    const Board board = RandomBoard(rng, 12, 14, Deal::FullTubes);
    // The time budget is ample (the short solution gets a tenth of it), so the node budget
    // alone decides, on any machine.
    const NextMoveHint hint = FindNextMove(AsPictures(board), 30.0, 1);
    ASSERT_EQ(hint.kind, NextMoveHint::Kind::GoodMove);
    Board after = board;
    EXPECT_TRUE(after.Apply(hint.move));
    EXPECT_GE(hint.movesLeft, levels::ExactLowerBound(board));
}

class NextMoveWorkerTest : public EngineFixture {};

TEST_F(NextMoveWorkerTest, FramesGoOnWhileTheSearchRunsAndTheResultComesOnTheMainThread) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> searching{false};
    NextMoveWorker worker([&](const Board& board) {
        searching = true;
        released.wait();
        return FindNextMove(board, 10.0);
    });
    const Board board = Board::ParseCompact("ABAB.BABA.-.-");
    std::optional<NextMoveHint> got;
    std::thread::id deliveredOn;
    ASSERT_TRUE(worker.Start(engine(), board, [&](const Board& asked, const NextMoveHint& hint) {
        EXPECT_EQ(asked, board);
        got = hint;
        deliveredOn = std::this_thread::get_id();
    }));
    while (!searching) std::this_thread::yield();
    // Two seconds of frames in virtual time while the search is held: none waits for it.
    const double start = engine::Time::unscaledTimeAsDouble();
    const long frames = AdvanceSeconds(2.0);
    EXPECT_EQ(frames, 120);
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - start, 2.0, 1e-6);
    EXPECT_TRUE(worker.Busy());
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(worker.Start(engine(), board, [](const Board&, const NextMoveHint&) {}))
        << "one search at a time";

    release.set_value();
    while (engine().mainThread().Pending() == 0) std::this_thread::yield();
    EXPECT_FALSE(got.has_value()) << "the result waits for the frame's queue";
    Tick();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(got->kind, NextMoveHint::Kind::Proven);
    EXPECT_EQ(got->movesLeft, BfsLength(board).value_or(-1));
    EXPECT_FALSE(worker.Busy());
}

TEST_F(NextMoveWorkerTest, AWorkerThatGoesWhileItsSearchRunsNeitherWaitsNorDelivers) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> searching{false}, finished{false};
    bool delivered = false;
    {
        NextMoveWorker worker([&](const Board& board) {
            searching = true;
            released.wait();
            NextMoveHint hint = FindNextMove(board, 10.0);
            finished = true;
            return hint;
        });
        ASSERT_TRUE(worker.Start(engine(), Board::ParseCompact("ABAB.BABA.-.-"),
                                 [&](const Board&, const NextMoveHint&) { delivered = true; }));
        while (!searching) std::this_thread::yield();
        EXPECT_EQ(engine().mainThread().Announced(), 1u);
    }  // the search is still held: the worker's end must not wait for it
    EXPECT_FALSE(finished);
    EXPECT_EQ(engine().mainThread().Announced(), 0u) << "a scripted run would wait for ever";
    release.set_value();
    while (!finished) std::this_thread::yield();
    AdvanceFrames(2);
    EXPECT_EQ(engine().mainThread().Pending(), 0u);
    EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace tumblix::test
