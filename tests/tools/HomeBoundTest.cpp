#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "game/solver/detail/HomeBound.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::levels::detail {
namespace {

using levels::testing::BfsLength;
using levels::testing::Deal;
using levels::testing::RandomBoard;

PackedBoard PackSorted(const Board& board) {
    PackedBoard b = levels::testing::PackInOrder(board);
    std::sort(b.begin(), b.end(), std::greater<Tube>());
    return b;
}

// The quick bound never exceeds the full one, the full one never exceeds the shortest solution,
// and a cut-off full bound gives exactly what it promises: the full value when below the cut,
// else at least the cut.
TEST(HomeBound, QuickBelowFullBelowShortestAndCutOffsHold) {
    const std::uint32_t seed = 4242;
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    HomeBound bound;
    for (int i = 0; i < 150; ++i) {
        const int kinds = 2 + i % 2;
        const Board board =
            RandomBoard(rng, kinds, kinds + 2, i % 3 == 0 ? Deal::FullTubes : Deal::Scattered);
        SCOPED_TRACE(board.FormatCompact());
        const PackedBoard b = PackSorted(board);
        const int tubes = static_cast<int>(board.tubes.size());
        const int quick = bound.Quick(b, tubes, kinds);
        const int full = bound.Full(b, tubes, kinds);
        EXPECT_LE(quick, full);
        EXPECT_LE(full, *BfsLength(board));
        for (int cut = full - 1; cut <= full + 1; ++cut) {
            EXPECT_EQ(bound.Full(b, tubes, kinds, cut), std::max(quick, std::min(full, cut)));
        }
    }
}

TEST(HomeBound, CountsWaitingCyclesAndBuriedBalls) {
    struct Case {
        const char* board;
        int quick;
        int full;
    };
    const std::vector<Case> cases = {
        // Won: nothing to move.
        {"AAAA.BBBB.-.-", 0, 0},
        // B on A and A on B, both bottoms stay: each top ball waits for the other tube, so one
        // of them parks first.
        {"AAAB.BBBA.-.-", 2, 3},
        // The top A of tube 1 lies over a B in A's home, so it leaves and comes back; the B there
        // and the A on tube 2 also wait on each other.
        {"AABA.BBBA.-.-", 4, 5},
        // One bottom A stays, every other ball moves once: the B's straight into an empty tube,
        // then the A's onto the one left.
        {"AB.AB.AB.AB.-.-", 7, 7},
    };
    HomeBound bound;
    for (const Case& c : cases) {
        const Board board = Board::ParseCompact(c.board);
        const PackedBoard b = PackSorted(board);
        const int tubes = static_cast<int>(board.tubes.size());
        EXPECT_EQ(bound.Quick(b, tubes, board.KindCount()), c.quick) << c.board;
        EXPECT_EQ(bound.Full(b, tubes, board.KindCount()), c.full) << c.board;
        EXPECT_EQ(BfsLength(board), c.full) << c.board;
    }
}

}  // namespace
}  // namespace tumblix::levels::detail
