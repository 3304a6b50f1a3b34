#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/solver/ExactSolver.h"
#include "game/solver/detail/HomeBound.h"
#include "game/solver/detail/UpperBound.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::levels {
namespace {

using testing::BfsLength;
using testing::BfsLengthSameColour;
using testing::Deal;
using testing::RandomBoard;
using MoveRule = ExactSolveOptions::MoveRule;

// Replays `moves` through the rules model, each one also checked against the colour rule when
// asked; true when every move is legal and the board ends won.
bool ReplayWinsUnder(Board board, const std::vector<Move>& moves, MoveRule rule) {
    for (const Move& move : moves) {
        if (move.from < 0 || move.to < 0 || move.from >= static_cast<int>(board.tubes.size()) ||
            move.to >= static_cast<int>(board.tubes.size()))
            return false;
        const auto& from = board.tubes[static_cast<std::size_t>(move.from)];
        const auto& to = board.tubes[static_cast<std::size_t>(move.to)];
        if (rule == MoveRule::kSameColour && !from.empty() && !to.empty() &&
            to.back() != from.back())
            return false;
        if (!board.Apply(move)) return false;
    }
    return board.IsWon();
}

struct OracleCase {
    const char* name;
    int kinds;
    int tubes;
    Deal deal;
    MoveRule rule;
    int boards;
};

// Small boards whose shortest length a breadth-first search knows, under both rules; K + 1
// tubes and the colour rule leave some unsolvable.
const OracleCase kOracleCases[] = {
    {"2 kinds, 4 tubes", 2, 4, Deal::Scattered, MoveRule::kAnyBall, 30},
    {"2 kinds, 3 tubes", 2, 3, Deal::Scattered, MoveRule::kAnyBall, 30},
    {"3 kinds, 5 tubes", 3, 5, Deal::FullTubes, MoveRule::kAnyBall, 30},
    {"3 kinds, 4 tubes", 3, 4, Deal::Scattered, MoveRule::kAnyBall, 20},
    {"4 kinds, 6 tubes", 4, 6, Deal::FullTubes, MoveRule::kAnyBall, 6},
    {"3 kinds, colour rule", 3, 5, Deal::Scattered, MoveRule::kSameColour, 30},
    {"4 kinds, colour rule", 4, 6, Deal::FullTubes, MoveRule::kSameColour, 6},
};

std::optional<int> OracleLength(const Board& board, MoveRule rule) {
    return rule == MoveRule::kSameColour ? BfsLengthSameColour(board) : BfsLength(board);
}

// The short solution wins when replayed, is never shorter than the shortest, is called proven
// only when it meets the lower bound, and exists exactly when the board can be won.
TEST(SolveUpper, ValidAndNeverShorterThanTheShortestOnOracleBoards) {
    int optimal = 0, solvable = 0;
    for (const OracleCase& c : kOracleCases) {
        const std::uint32_t seed = 7100u + static_cast<std::uint32_t>(c.kinds * 10 + c.tubes);
        std::mt19937 rng(seed);
        for (int i = 0; i < c.boards; ++i) {
            const Board board = RandomBoard(rng, c.kinds, c.tubes, c.deal);
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed) + " board " +
                         std::to_string(i) + " " + board.FormatCompact());
            const std::optional<int> shortest = OracleLength(board, c.rule);
            const ExactSolveResult upper = SolveUpper(board, {.moveRule = c.rule});
            ASSERT_EQ(upper.solvable, shortest.has_value());
            if (!shortest) {
                EXPECT_TRUE(upper.moves.empty());
                EXPECT_EQ(upper.upperBound, -1);
                continue;
            }
            ++solvable;
            ASSERT_EQ(upper.upperBound, static_cast<int>(upper.moves.size()));
            EXPECT_TRUE(ReplayWinsUnder(board, upper.moves, c.rule));
            EXPECT_GE(upper.upperBound, *shortest);
            EXPECT_LE(upper.lowerBound, *shortest);
            EXPECT_EQ(upper.proven, upper.upperBound == upper.lowerBound);
            optimal += upper.upperBound == *shortest ? 1 : 0;
        }
    }
    // On boards this small the beam nearly always finds a shortest solution; far fewer means
    // it has stopped working, not that it got unlucky.
    EXPECT_GE(optimal * 10, solvable * 9) << optimal << " of " << solvable;
}

// Larger boards, with the exact solver's proven optimum as the reference.
TEST(SolveUpper, ValidAndNeverShorterThanTheOptimumOnLargerBoards) {
    std::mt19937 rng(8200);
    for (int kinds : {5, 6, 8, 10}) {
        for (int i = 0; i < 2; ++i) {
            const Board board = RandomBoard(rng, kinds, kinds + 2, Deal::FullTubes);
            SCOPED_TRACE(board.FormatCompact());
            const ExactSolveResult exact = SolveExact(board, {.useIncumbent = false});
            ASSERT_TRUE(exact.proven);
            const ExactSolveResult upper = SolveUpper(board);
            ASSERT_TRUE(upper.solvable);
            EXPECT_TRUE(ReplayWinsUnder(board, upper.moves, MoveRule::kAnyBall));
            EXPECT_GE(upper.upperBound, exact.upperBound);
            EXPECT_LE(upper.lowerBound, exact.upperBound);
            // Far off the optimum would make it useless as an incumbent.
            EXPECT_LE(upper.upperBound, exact.upperBound + 3);
        }
    }
}

// With the incumbent taken before the first board, the search stops at the incumbent's length
// or finds a shorter solution: the lengths stay those of the plain search and of the oracle,
// and a length limit still stops it exactly past the optimum.
TEST(ExactSolverWithIncumbent, SameLengthsAsThePlainSearch) {
    const ExactSolveOptions plain{.useIncumbent = false};
    const ExactSolveOptions atOnce{.incumbentAfterNodes = 0};
    int solved = 0;
    for (const OracleCase& c : kOracleCases) {
        const std::uint32_t seed = 9300u + static_cast<std::uint32_t>(c.kinds * 10 + c.tubes);
        std::mt19937 rng(seed);
        for (int i = 0; i < c.boards; ++i) {
            const Board board = RandomBoard(rng, c.kinds, c.tubes, c.deal);
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed) + " board " +
                         std::to_string(i) + " " + board.FormatCompact());
            ExactSolveOptions withIncumbent = atOnce;
            withIncumbent.moveRule = c.rule;
            const std::optional<int> shortest = OracleLength(board, c.rule);
            const ExactSolveResult result = SolveExact(board, withIncumbent);
            ASSERT_TRUE(result.proven);
            ASSERT_EQ(result.solvable, shortest.has_value());
            if (!shortest) continue;
            ++solved;
            ASSERT_EQ(result.upperBound, *shortest);
            EXPECT_EQ(result.lowerBound, *shortest);
            EXPECT_TRUE(ReplayWinsUnder(board, result.moves, c.rule));
            if (*shortest == 0 || i % 3 != 0) continue;
            withIncumbent.lengthLimit = *shortest - 1;
            const ExactSolveResult cut = SolveExact(board, withIncumbent);
            EXPECT_TRUE(cut.beyondLimit);
            EXPECT_FALSE(cut.proven);
            EXPECT_EQ(cut.lowerBound, *shortest);
            EXPECT_TRUE(cut.moves.empty());
            withIncumbent.lengthLimit = *shortest;
            const ExactSolveResult within = SolveExact(board, withIncumbent);
            EXPECT_FALSE(within.beyondLimit);
            EXPECT_TRUE(within.proven);
            EXPECT_EQ(within.upperBound, *shortest);
        }
    }
    EXPECT_GT(solved, 0);
    // Boards where the near list and the full bound do most of the work.
    std::mt19937 rng(9400);
    for (int kinds : {5, 6, 8}) {
        for (int i = 0; i < 3; ++i) {
            const Board board = RandomBoard(rng, kinds, kinds + 2, Deal::FullTubes);
            SCOPED_TRACE(board.FormatCompact());
            const ExactSolveResult without = SolveExact(board, plain);
            const ExactSolveResult with = SolveExact(board, atOnce);
            ASSERT_TRUE(without.proven);
            ASSERT_TRUE(with.proven);
            EXPECT_EQ(with.upperBound, without.upperBound);
            EXPECT_TRUE(ReplayWinsUnder(board, with.moves, MoveRule::kAnyBall));
            if (kinds <= 6) {
                const std::optional<int> reference = testing::SimpleAStarLength(board);
                ASSERT_TRUE(reference.has_value());
                EXPECT_EQ(with.upperBound, *reference);
            }
        }
    }
}

// A budget spent with the incumbent in hand: the answer is that solution, replayable, with a
// lower bound that is still proven.
TEST(ExactSolverWithIncumbent, SpentBudgetAnswersWithTheShortSolution) {
    std::mt19937 rng(3);
    const Board board = RandomBoard(rng, 9, 11, Deal::FullTubes);
    const ExactSolveResult full = SolveExact(board, {.useIncumbent = false});
    ASSERT_TRUE(full.proven);
    const ExactSolveResult cut = SolveExact(board, {.nodeBudget = 3, .incumbentAfterNodes = 0});
    ASSERT_TRUE(cut.solvable);
    ASSERT_GE(cut.upperBound, full.upperBound);
    EXPECT_EQ(cut.upperBound, static_cast<int>(cut.moves.size()));
    EXPECT_TRUE(ReplayWinsUnder(board, cut.moves, MoveRule::kAnyBall));
    EXPECT_LE(cut.lowerBound, full.upperBound);
    EXPECT_GE(cut.lowerBound, ExactLowerBound(board));
    EXPECT_EQ(cut.proven, cut.upperBound == cut.lowerBound);
    // The budget stops the search at the same point every time, and the short solution does
    // not depend on the clock.
    const ExactSolveResult again = SolveExact(board, {.nodeBudget = 3, .incumbentAfterNodes = 0});
    EXPECT_EQ(again.moves, cut.moves);
    EXPECT_EQ(again.lowerBound, cut.lowerBound);
}

// The beam's own count of the quick bound is HomeBound's, on every layout (empty tubes, fewer
// tubes than a kind has balls, kinds spread thin).
TEST(QuickBound, SameAsTheHomeBoundsQuickBound) {
    struct Layout {
        int kinds, tubes;
        Deal deal;
    };
    const Layout layouts[] = {{2, 3, Deal::Scattered},   {3, 4, Deal::Scattered},
                              {5, 7, Deal::FullTubes},   {9, 12, Deal::Scattered},
                              {14, 16, Deal::FullTubes}, {15, 16, Deal::Scattered}};
    std::mt19937 rng(5150);
    detail::HomeBound bound;
    for (const Layout& l : layouts) {
        for (int i = 0; i < 200; ++i) {
            const Board board = RandomBoard(rng, l.kinds, l.tubes, l.deal);
            detail::PackedBoard packed = testing::PackInOrder(board);
            std::sort(packed.begin(), packed.end(), std::greater<detail::Tube>());
            ASSERT_EQ(detail::QuickBound(packed, l.tubes, l.kinds),
                      bound.Quick(packed, l.tubes, l.kinds))
                << board.FormatCompact();
        }
    }
}

// Once a beam's path meets the proven lower bound, no wider beam is run: the work and the path
// are those of the first beam alone. Without that bound the wider beams run.
TEST(FindUpperPath, StopsWideningAtTheLowerBound) {
    std::mt19937 rng(6060);
    const Board board = RandomBoard(rng, 8, 10, Deal::FullTubes);
    detail::PackedBoard root = testing::PackInOrder(board);
    std::sort(root.begin(), root.end(), std::greater<detail::Tube>());
    detail::UpperBoundOptions first;
    first.beamWidths = {32};
    const detail::UpperPath alone = detail::FindUpperPath(root, 10, 8, first);
    ASSERT_FALSE(alone.boards.empty());
    detail::UpperBoundOptions met;
    met.enough = static_cast<int>(alone.boards.size()) - 1;
    const detail::UpperPath stopped = detail::FindUpperPath(root, 10, 8, met);
    EXPECT_EQ(stopped.expanded, alone.expanded);
    EXPECT_EQ(stopped.boards, alone.boards);
    const detail::UpperPath all = detail::FindUpperPath(root, 10, 8, {});
    EXPECT_GT(all.expanded, alone.expanded);
    EXPECT_LE(all.boards.size(), alone.boards.size());
}

// Boards of `board` after each of `moves`, in the exact solver's canonical form.
std::vector<detail::PackedBoard> PackedPath(Board board, const std::vector<Move>& moves) {
    auto pack = [](const Board& b) {
        detail::PackedBoard packed = testing::PackInOrder(b);
        std::sort(packed.begin(), packed.end(), std::greater<detail::Tube>());
        return packed;
    };
    std::vector<detail::PackedBoard> path{pack(board)};
    for (const Move& move : moves) {
        EXPECT_TRUE(board.Apply(move));
        path.push_back(pack(board));
    }
    return path;
}

// True when each board of `path` follows from the one before by one move of the rules model.
bool IsChainOfMoves(const std::vector<detail::PackedBoard>& path, int tubeCount) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        Board before;
        for (int t = 0; t < tubeCount; ++t) {
            std::vector<int> tube;
            for (int s = 0; s < detail::Height(path[i - 1][t]); ++s)
                tube.push_back(detail::KindAt(path[i - 1][t], s));
            before.tubes.push_back(tube);
        }
        bool found = false;
        for (int from = 0; from < tubeCount && !found; ++from) {
            for (int to = 0; to < tubeCount && !found; ++to) {
                Board next = before;
                if (!next.Apply({from, to})) continue;
                found = PackedPath(next, {}).front() == path[i];
            }
        }
        if (!found) return false;
    }
    return true;
}

// Detours put into a shortest solution are taken out again: the path keeps its ends, stays a
// chain of legal moves and comes back to the shortest length.
TEST(ShortenPath, TakesOutDetours) {
    std::mt19937 rng(4400);
    const Board board = RandomBoard(rng, 6, 8, Deal::FullTubes);
    const ExactSolveResult exact = SolveExact(board);
    ASSERT_TRUE(exact.proven);
    const std::vector<Move>& best = exact.moves;
    ASSERT_GE(best.size(), 10u);
    const int tubeCount = static_cast<int>(board.tubes.size());
    // Legal moves at the board after the first `at` moves of the shortest solution, walked
    // `steps` moves away (the first legal move that changes the board each time) and back.
    auto detour = [&](std::size_t at, int steps) {
        Board walk = board;
        walk.Replay(std::vector<Move>(best.begin(), best.begin() + static_cast<long>(at)));
        std::vector<Move> out;
        for (int s = 0; s < steps; ++s) {
            bool moved = false;
            for (int from = 0; from < tubeCount && !moved; ++from) {
                for (int to = 0; to < tubeCount && !moved; ++to) {
                    if (from == to || walk.tubes[from].empty()) continue;
                    if (walk.tubes[to].empty() && walk.tubes[from].size() == 1) continue;
                    if (!out.empty() && out.back().from == to && out.back().to == from) continue;
                    if (walk.Apply({from, to})) {
                        out.push_back({from, to});
                        moved = true;
                    }
                }
            }
        }
        std::vector<Move> moves(best.begin(), best.begin() + static_cast<long>(at));
        moves.insert(moves.end(), out.begin(), out.end());
        for (auto it = out.rbegin(); it != out.rend(); ++it) moves.push_back({it->to, it->from});
        moves.insert(moves.end(), best.begin() + static_cast<long>(at), best.end());
        return moves;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    const std::vector<Case> cases = {
        {"a move and its undo at the start", detour(0, 1)},
        {"two moves out and back in the middle", detour(best.size() / 2, 2)},
        {"three moves out and back before the end", detour(best.size() - 1, 3)},
        {"two detours",
         [&] {
             std::vector<Move> moves = detour(3, 2);
             const std::vector<Move> tail = detour(best.size() - 2, 1);
             moves.erase(moves.begin() + static_cast<long>(moves.size() - 2), moves.end());
             moves.insert(moves.end(), tail.end() - 4, tail.end());
             return moves;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing::ReplayWins(board, c.moves));
        std::vector<detail::PackedBoard> path = PackedPath(board, c.moves);
        const detail::PackedBoard first = path.front(), last = path.back();
        const int removed = detail::ShortenPath(path, tubeCount, {});
        EXPECT_EQ(static_cast<int>(path.size()) - 1, static_cast<int>(best.size()));
        EXPECT_EQ(removed, static_cast<int>(c.moves.size() - best.size()));
        EXPECT_EQ(path.front(), first);
        EXPECT_EQ(path.back(), last);
        EXPECT_TRUE(IsChainOfMoves(path, tubeCount));
    }
}

}  // namespace
}  // namespace tumblix::levels
