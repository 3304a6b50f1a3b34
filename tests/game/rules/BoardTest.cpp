/*
 * Checks the rules of a ball-sorting board, using text both to build boards and to state results.
 * The line form has one tube per line and the compact form separates tubes with dots; in both, A
 * is kind 0, a lone dash is an empty tube and the rightmost ball is the top one. The rule tests
 * send moves through Check, Apply, Undo and Replay and compare the resulting board, relying on a
 * refused move changing nothing. Tube indices in moves start at 0, while error messages count from
 * 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace tumblix {
namespace {

using Tubes = std::vector<std::vector<int>>;

// The blank line between the two tubes is skipped like a comment; only a dash creates an empty
// tube. Formatting drops comments and blanks, so the round trip is checked on the board and not on
// the text.
TEST(BoardParse, ReadsInstanceFormWithCommentsAndEmptyTubes) {
    const Board board = Board::Parse("# a comment\nAB\n\nBA\n-\n# trailing\n-\n");
    EXPECT_EQ(board.tubes, (Tubes{{0, 1}, {1, 0}, {}, {}}));
    EXPECT_EQ(board.Format(), "AB\nBA\n-\n-\n");
    EXPECT_EQ(Board::Parse(board.Format()), board);
}

// The carriage return has to be dropped before the balls are read, or it would count as an unknown
// ball.
TEST(BoardParse, AcceptsWindowsLineEndings) {
    EXPECT_EQ(Board::Parse("AB\r\n-\r\n").tubes, (Tubes{{0, 1}, {}}));
}

struct ParseErrorCase {
    std::string text;
    std::string message;
};

class BoardParseError : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(BoardParseError, NamesSourceLineAndFault) {
    try {
        Board::Parse(GetParam().text, "k02_0.txt");
        FAIL() << "no error for " << GetParam().text;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The last row shows that a dash means an empty tube only when it stands alone; after a ball it is
// an unknown ball.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardParseError,
    ::testing::Values(
        ParseErrorCase{"AB\nAx\n", "k02_0.txt:2: unknown ball 'x' (balls are letters A to Z)"},
        ParseErrorCase{"# c\nABABA\n", "k02_0.txt:2: 5 balls in a tube of 4"},
        ParseErrorCase{"# only comments\n", "k02_0.txt: no tubes"},
        ParseErrorCase{"A-\n", "k02_0.txt:1: unknown ball '-' (balls are letters A to Z)"}));

TEST(BoardCompact, RoundTripsAndReportsFaults) {
    const Board board = Board::ParseCompact("AB.AB.-.-");
    EXPECT_EQ(board.tubes, (Tubes{{0, 1}, {0, 1}, {}, {}}));
    EXPECT_EQ(board.FormatCompact(), "AB.AB.-.-");
    // A lone dash is a board with one empty tube, unlike the empty text below, which is an error
    // for having no tubes.
    EXPECT_EQ(Board::ParseCompact("-").tubes, (Tubes{{}}));

    const std::vector<std::pair<std::string, std::string>> faults = {
        {"AB..-", "compact board, tube 2: empty tube text (write '-' for an empty tube)"},
        {"AB.AAAAA", "compact board, tube 2: 5 balls in a tube of 4"},
        {"", "compact board: no tubes"},
        {"ab", "compact board, tube 1: unknown ball 'a' (balls are letters A to Z)"},
    };
    for (const auto& [text, message] : faults) {
        try {
            Board::ParseCompact(text);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(BoardRules, CanMoveIgnoresKindsAndNeedsABallAndRoom) {
    const Board board = Board::ParseCompact("AB.AAAA.-.B");
    struct Case {
        int from, to;
        MoveFault fault;
    };
    // Several rows break two rules at once and so fix the order of the checks: 4 to 4 is reported
    // as a missing tube before the same tube, 2 to 2 as the same tube before an empty source, and
    // 2 to 1 as an empty source before a full target.
    const std::vector<Case> cases = {
        {0, 2, MoveFault::None},        {0, 3, MoveFault::None},  // kinds play no part
        {3, 0, MoveFault::None},        {1, 3, MoveFault::None},  //
        {0, 1, MoveFault::FullTarget},  {2, 0, MoveFault::EmptySource},
        {2, 1, MoveFault::EmptySource}, {0, 0, MoveFault::SameTube},
        {2, 2, MoveFault::SameTube},    {-1, 0, MoveFault::NoSuchTube},
        {0, 4, MoveFault::NoSuchTube},  {4, 4, MoveFault::NoSuchTube},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.Check({c.from, c.to}), c.fault) << c.from << "->" << c.to;
        EXPECT_EQ(board.CanMove(c.from, c.to), c.fault == MoveFault::None)
            << c.from << "->" << c.to;
        EXPECT_EQ(MoveFaultText(c.fault).empty(), c.fault == MoveFault::None);
    }
}

TEST(BoardRules, ApplyMovesTopBallOrLeavesBoardUnchanged) {
    Board board = Board::ParseCompact("AB.-.AAA");
    EXPECT_TRUE(board.Apply({0, 2}));
    EXPECT_EQ(board.FormatCompact(), "A.-.AAAB");
    // The first move filled tube 2, so repeating it is refused for lack of room; the next one
    // fails because tube 1 is empty.
    EXPECT_FALSE(board.Apply({0, 2}));
    EXPECT_FALSE(board.Apply({1, 0}));
    EXPECT_EQ(board.FormatCompact(), "A.-.AAAB");
}

TEST(BoardRules, UndoRestoresTheBoardBeforeEachMove) {
    Board board = Board::ParseCompact("ABC.D.-.AAA");
    // The boards run AB.D.C.AAA, A.DB.C.AAA, A.DB.CA.AA and AB.D.CA.AA, so tubes serve as both
    // source and target before the undoing starts.
    const std::vector<Move> moves = {{0, 2}, {0, 1}, {3, 2}, {1, 0}};
    std::vector<Board> before;
    for (const Move& move : moves) {
        before.push_back(board);
        ASSERT_TRUE(board.Apply(move)) << move.from << "->" << move.to;
    }
    // Moves must be undone last first, since Undo takes the top ball of the target back to the
    // source. The decrement sits in the condition because the index is unsigned and could not go
    // below zero.
    for (std::size_t i = moves.size(); i-- > 0;) {
        ASSERT_TRUE(board.Undo(moves[i])) << i;
        EXPECT_EQ(board, before[i]) << i;
    }
    // Nothing to take back: the ball would come from an empty tube.
    EXPECT_FALSE(board.Undo({0, 2}));
    EXPECT_EQ(board, before[0]);
}

TEST(BoardRules, ReplayStopsAtTheFirstRefusedMove) {
    struct Case {
        std::vector<Move> moves;
        std::size_t applied;
        std::string after;
        bool won;
    };
    // Replay returns how many moves were applied and does not try those after a refusal: in the
    // third row the first move gives A.BA.B, the second is refused, and the valid third is left
    // out.
    const std::vector<Case> cases = {
        {{}, 0, "AB.BA.-", false},
        {{{0, 2}, {1, 2}, {1, 0}}, 3, "AB.-.BA", false},
        {{{0, 2}, {0, 0}, {1, 2}}, 1, "A.BA.B", false},  // same tube refused
        {{{2, 0}, {0, 2}}, 0, "AB.BA.-", false},         // empty source refused first
    };
    for (const Case& c : cases) {
        Board board = Board::ParseCompact("AB.BA.-");
        EXPECT_EQ(board.Replay(c.moves), c.applied) << c.after;
        EXPECT_EQ(board.FormatCompact(), c.after);
        EXPECT_EQ(board.IsWon(), c.won) << c.after;
    }
    Board full = Board::ParseCompact("AAAB.B.BB.A");
    // The moves lead through AAA.BB.BB.A, AAAA.BB.BB.- and AAAA.B.BBB.- to AAAA.-.BBBB.-, which is
    // won.
    const std::vector<Move> solution = {{0, 1}, {3, 0}, {1, 2}, {1, 2}};
    EXPECT_EQ(full.Replay(solution), solution.size());
    EXPECT_TRUE(full.IsWon()) << full.FormatCompact();
}

// One kind per tube is not enough: AAA.A.BBBB is lost because the A balls are split over two tubes
// that are not full.
TEST(BoardRules, WonWhenEveryTubeEmptyOrFullOfOneKind) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"AAAA.BBBB.-.-", true}, {"-.-", true},          {"AAAA.BBBA.-.B", false},
        {"AAA.A.BBBB", false},   {"ABBB.BAAA.-", false}, {"AAAA.BBB.B", false},
    };
    for (const auto& [text, won] : cases) {
        const Board board = Board::ParseCompact(text);
        EXPECT_EQ(board.IsWon(), won) << text;
        bool settled = true;
        // The board's verdict has to agree with TubeSettled holding for each of its tubes.
        for (const auto& tube : board.tubes) settled = settled && TubeSettled(tube);
        EXPECT_EQ(settled, won) << text;
    }
}

TEST(BoardRules, CountsKindsBallsAndFindsProblems) {
    const Board board = Board::ParseCompact("AC.CA.-");
    // Counts distinct kinds present, so A and C give 2 although C is kind 2 and B is missing.
    EXPECT_EQ(board.KindCount(), 2);
    EXPECT_EQ(board.BallCount(), 4);
    EXPECT_EQ(board.Problem(), "");
    // These boards are built directly because the parser would reject them; kind 26 is one past Z.
    EXPECT_EQ((Board{{{0, 0, 0, 0, 0}}}).Problem(), "tube 1 holds 5 balls, more than 4");
    EXPECT_EQ((Board{{{0}, {26}}}).Problem(), "tube 2 holds kind 26, outside 0..25");
}

}  // namespace
}  // namespace tumblix
