#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/solver/ExactSolver.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::levels {
namespace {

using testing::BfsLength;
using testing::BfsLengthSameColour;
using testing::Deal;
using testing::RandomBoard;
using testing::ReplayWins;

// Checks one solve against the breadth-first length and checks the bound along the path: every
// board on a shortest solution is that many moves from winning, so the bound there may not
// exceed the moves left.
void ExpectMatchesBfs(const Board& board) {
    const std::optional<int> bfs = BfsLength(board);
    const ExactSolveResult result = SolveExact(board);
    ASSERT_TRUE(result.proven) << board.FormatCompact();
    ASSERT_EQ(result.solvable, bfs.has_value()) << board.FormatCompact();
    if (!bfs) {
        EXPECT_EQ(result.lowerBound, -1);
        EXPECT_TRUE(result.moves.empty());
        return;
    }
    ASSERT_EQ(static_cast<int>(result.moves.size()), *bfs) << board.FormatCompact();
    EXPECT_EQ(result.lowerBound, *bfs);
    EXPECT_EQ(result.upperBound, *bfs);
    EXPECT_TRUE(ReplayWins(board, result.moves)) << board.FormatCompact();
    Board walk = board;
    int left = *bfs;
    for (const Move& move : result.moves) {
        ASSERT_LE(ExactLowerBound(walk), left) << walk.FormatCompact();
        walk.Apply(move);
        --left;
    }
    EXPECT_EQ(ExactLowerBound(walk), 0);
}

struct RandomCase {
    int kinds;
    int tubes;
    Deal deal;
    int boards;
};

class ExactSolverAgainstBfs : public ::testing::TestWithParam<RandomCase> {};

TEST_P(ExactSolverAgainstBfs, SameLengthAndBoundNeverAbove) {
    const RandomCase& c = GetParam();
    const std::uint32_t seed = 20260524u +
                               static_cast<std::uint32_t>(c.kinds * 100 + c.tubes * 10) +
                               static_cast<std::uint32_t>(c.deal);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int i = 0; i < c.boards; ++i) {
        const Board board = RandomBoard(rng, c.kinds, c.tubes, c.deal);
        SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(i) + " " +
                     board.FormatCompact());
        ExpectMatchesBfs(board);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// K + 2 tubes is the game's board; K + 1 tubes leaves some boards unsolvable, which the search
// must prove as well.
INSTANTIATE_TEST_SUITE_P(
    Boards, ExactSolverAgainstBfs,
    ::testing::Values(RandomCase{2, 4, Deal::FullTubes, 60}, RandomCase{2, 4, Deal::Scattered, 60},
                      RandomCase{2, 3, Deal::Scattered, 60}, RandomCase{3, 5, Deal::FullTubes, 60},
                      RandomCase{3, 5, Deal::Scattered, 60}, RandomCase{3, 4, Deal::Scattered, 40},
                      RandomCase{4, 6, Deal::FullTubes, 8}, RandomCase{4, 6, Deal::Scattered, 8},
                      RandomCase{4, 5, Deal::Scattered, 4}));

// Boards of 5 and 6 kinds, where the search bounds most children from their parent's near
// list: the same shortest length as a plain A* with the simplest bound finds.
TEST(ExactSolver, SameLengthAsAPlainSearchOnLargerBoards) {
    const std::uint32_t seed = 99;
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int i = 0; i < 12; ++i) {
        const int kinds = i < 10 ? 5 : 6;
        const Board board = RandomBoard(rng, kinds, kinds + 2, Deal::FullTubes);
        SCOPED_TRACE("board " + std::to_string(i) + " " + board.FormatCompact());
        const std::optional<int> plain = testing::SimpleAStarLength(board);
        const ExactSolveResult result = SolveExact(board);
        ASSERT_TRUE(result.proven);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(static_cast<int>(result.moves.size()), *plain);
        EXPECT_TRUE(ReplayWins(board, result.moves));
    }
}

// Boards with one empty tube or none: most moves land on a ball, so the near list is carried
// from board to board down the path, and the open level rises often, which makes a carried list
// too low and one is collected again. Same length as the plain A* (or both find none).
TEST(ExactSolver, SameLengthAsAPlainSearchWithFewEmptyTubes) {
    struct Case {
        int kinds;
        int tubes;
        Deal deal;
        int boards;
    };
    const Case cases[] = {{5, 6, Deal::FullTubes, 4}, {5, 7, Deal::Scattered, 4}};
    for (const Case& c : cases) {
        const std::uint32_t seed = 4100u + static_cast<std::uint32_t>(c.kinds * 10 + c.tubes) +
                                   100u * static_cast<std::uint32_t>(c.deal);
        std::mt19937 rng(seed);
        for (int i = 0; i < c.boards; ++i) {
            const Board board = RandomBoard(rng, c.kinds, c.tubes, c.deal);
            SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(i) + " " +
                         board.FormatCompact());
            const std::optional<int> plain = testing::SimpleAStarLength(board);
            const ExactSolveResult result = SolveExact(board);
            ASSERT_TRUE(result.proven);
            ASSERT_EQ(result.solvable, plain.has_value());
            if (!plain) continue;
            EXPECT_EQ(static_cast<int>(result.moves.size()), *plain);
            EXPECT_TRUE(ReplayWins(board, result.moves));
        }
    }
}

// Under the colour rule the solver finds the breadth-first length (or proves the board
// unsolvable), its moves obey the rule, and it never beats the game's own rule.
TEST(ExactSolver, ColourRuleMatchesBfsAndObeysTheRule) {
    const std::uint32_t seed = 20261224u;
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    const ExactSolveOptions colour{.moveRule = ExactSolveOptions::MoveRule::kSameColour};
    int unsolvable = 0, longer = 0;
    for (int i = 0; i < 60; ++i) {
        // 2 and 3 kinds in every layout, 4 kinds as the game deals them.
        const int kinds = 2 + i % 3;
        const Board board = kinds == 4
                                ? RandomBoard(rng, 4, 6, Deal::FullTubes)
                                : RandomBoard(rng, kinds, kinds + (i % 4 == 0 ? 1 : 2),
                                              i % 2 == 0 ? Deal::FullTubes : Deal::Scattered);
        SCOPED_TRACE("board " + std::to_string(i) + " " + board.FormatCompact());
        const std::optional<int> bfs = BfsLengthSameColour(board);
        const ExactSolveResult result = SolveExact(board, colour);
        ASSERT_TRUE(result.proven);
        ASSERT_EQ(result.solvable, bfs.has_value());
        if (!bfs) {
            ++unsolvable;
            continue;
        }
        ASSERT_EQ(static_cast<int>(result.moves.size()), *bfs);
        Board walk = board;
        for (const Move& move : result.moves) {
            const auto& from = walk.tubes[static_cast<std::size_t>(move.from)];
            const auto& to = walk.tubes[static_cast<std::size_t>(move.to)];
            ASSERT_FALSE(from.empty());
            EXPECT_TRUE(to.empty() || to.back() == from.back());
            ASSERT_TRUE(walk.Apply(move));
        }
        EXPECT_TRUE(walk.IsWon());
        const int free = static_cast<int>(SolveExact(board).moves.size());
        EXPECT_GE(*bfs, free);
        longer += *bfs > free ? 1 : 0;
    }
    // The sample holds both kinds of board the rule makes differ, so the test sees them.
    EXPECT_GT(unsolvable, 0);
    EXPECT_GT(longer, 0);
}

// A length limit stops the search once every solution is proven longer, and lets it finish
// when a solution within the limit exists; under either rule.
TEST(ExactSolver, LengthLimitStopsOnlyPastTheOptimum) {
    std::mt19937 rng(5);
    for (const auto rule :
         {ExactSolveOptions::MoveRule::kAnyBall, ExactSolveOptions::MoveRule::kSameColour}) {
        for (int i = 0; i < 6; ++i) {
            const Board board = RandomBoard(rng, 4, 6, Deal::FullTubes);
            SCOPED_TRACE(board.FormatCompact());
            const ExactSolveResult free = SolveExact(board, {.moveRule = rule});
            if (!free.solvable) continue;
            const int optimum = free.upperBound;
            const ExactSolveResult cut =
                SolveExact(board, {.moveRule = rule, .lengthLimit = optimum - 1});
            EXPECT_TRUE(cut.beyondLimit);
            EXPECT_FALSE(cut.proven);
            EXPECT_EQ(cut.lowerBound, optimum);
            EXPECT_TRUE(cut.moves.empty());
            const ExactSolveResult within =
                SolveExact(board, {.moveRule = rule, .lengthLimit = optimum});
            EXPECT_FALSE(within.beyondLimit);
            EXPECT_TRUE(within.proven);
            EXPECT_EQ(within.upperBound, optimum);
        }
    }
}

TEST(ExactSolver, WonBoardNeedsNoMoves) {
    const ExactSolveResult result = SolveExact(Board::ParseCompact("AAAA.-.BBBB.-"));
    EXPECT_TRUE(result.proven);
    EXPECT_TRUE(result.solvable);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(result.lowerBound, 0);
    EXPECT_EQ(result.upperBound, 0);
}

TEST(ExactSolver, GivesMovesInTheBoardsOwnTubeIndices) {
    // One move wins: the single A on tube 3 goes onto the three A's of tube 1.
    const ExactSolveResult result = SolveExact(Board::ParseCompact("BBBB.AAA.-.A"));
    ASSERT_TRUE(result.proven);
    EXPECT_EQ(result.moves, (std::vector<Move>{{3, 1}}));
}

TEST(ExactSolver, ProvesUnwinnableBoardsUnsolvable) {
    // A kind short of a full tube; two full tubes and no room to move.
    for (const char* text : {"AAA.BBBB.-.-", "AABB.BBAA"}) {
        const ExactSolveResult result = SolveExact(Board::ParseCompact(text));
        EXPECT_TRUE(result.proven) << text;
        EXPECT_FALSE(result.solvable) << text;
        EXPECT_EQ(result.upperBound, -1) << text;
    }
}

TEST(ExactSolver, RejectsBoardsOutsideItsRange) {
    struct Case {
        Board board;
        std::string message;
    };
    Board seventeen;
    seventeen.tubes.resize(17);
    const std::vector<Case> cases = {
        {Board{{{0, 0, 0, 0, 0}}}, "SolveExact: tube 1 holds 5 balls, more than 4"},
        {Board::ParseCompact("AAAA.AB.-"), "SolveExact: kind A appears 5 times, more than 4"},
        {seventeen, "SolveExact: 17 tubes, more than 16"},
    };
    for (const Case& c : cases) {
        try {
            SolveExact(c.board);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ExactSolver, SameBoardSameSolution) {
    std::mt19937 rng(7);
    for (int i = 0; i < 5; ++i) {
        const Board board = RandomBoard(rng, 5, 7, Deal::FullTubes);
        EXPECT_EQ(SolveExact(board).moves, SolveExact(board).moves) << board.FormatCompact();
    }
}

TEST(ExactSolver, ConcurrentSolvesMatchSequentialOnes) {
    std::mt19937 rng(11);
    std::vector<Board> boards;
    for (int i = 0; i < 6; ++i) boards.push_back(RandomBoard(rng, 5, 7, Deal::FullTubes));
    std::vector<ExactSolveResult> sequential;
    for (const Board& board : boards) sequential.push_back(SolveExact(board));
    std::vector<ExactSolveResult> parallel(boards.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        threads.emplace_back([&, i] { parallel[i] = SolveExact(boards[i]); });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(parallel[i].moves, sequential[i].moves) << boards[i].FormatCompact();
    }
}

TEST(ExactSolver, SpentBudgetReportsProvenBoundsOnly) {
    std::mt19937 rng(3);
    const Board board = RandomBoard(rng, 9, 11, Deal::FullTubes);
    const ExactSolveResult full = SolveExact(board);
    ASSERT_TRUE(full.proven) << board.FormatCompact();
    const int optimum = full.upperBound;
    struct Case {
        const char* name;
        ExactSolveOptions options;
        bool mayProve;
    };
    // No time: the bound at the start and whatever the greedy search finds in its share. One
    // byte: both searches stop at their first check, so nothing is found.
    const std::vector<Case> cases = {
        {"no time", {.timeBudgetSeconds = 0}, true},
        {"one byte", {.memoryBudgetBytes = 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactSolveResult result = SolveExact(board, c.options);
        EXPECT_TRUE(result.solvable);
        EXPECT_LE(result.lowerBound, optimum);
        EXPECT_GE(result.lowerBound, ExactLowerBound(board));
        if (!c.mayProve) {
            EXPECT_FALSE(result.proven);
            EXPECT_EQ(result.upperBound, -1);
        }
        if (result.upperBound >= 0) {
            EXPECT_GE(result.upperBound, optimum);
            EXPECT_EQ(result.upperBound, static_cast<int>(result.moves.size()));
            EXPECT_TRUE(ReplayWins(board, result.moves));
            EXPECT_EQ(result.proven, result.upperBound == result.lowerBound);
        } else {
            EXPECT_FALSE(result.proven);
            EXPECT_TRUE(result.moves.empty());
        }
    }
}

}  // namespace
}  // namespace tumblix::levels
