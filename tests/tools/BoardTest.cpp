/*
 * Pins the two text forms of a board and the move rules with small literal boards. Letters stand
 * for kinds counted from A as 0, a tube is written from the bottom ball up, and a dash is an empty
 * tube. The line form has one tube per line and the compact form separates tubes with dots. The
 * rule tests build their boards from the compact form and some read them back through it, so a
 * fault there shows up in them too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/tumblix-levels/Board.h"

namespace tumblix::levels {
namespace {

using Tubes = std::vector<std::vector<int>>;

TEST(BoardParse, ReadsInstanceFormWithCommentsAndEmptyTubes) {
    // Comment and blank lines make no tube, so these seven lines give four tubes; only a dash
    // stands for an empty one.
    const Board board = Board::Parse("# a comment\nAB\n\nBA\n-\n# trailing\n-\n");
    EXPECT_EQ(board.tubes, (Tubes{{0, 1}, {1, 0}, {}, {}}));
    EXPECT_EQ(board.Format(), "AB\nBA\n-\n-\n");
    EXPECT_EQ(Board::Parse(board.Format()), board);
}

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
    // One dash is a board with one empty tube, whereas the empty string below is a board without
    // tubes and is refused.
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
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(BoardRules, CanMoveIgnoresKindsAndNeedsABallAndRoom) {
    // The tubes hold 2, 4, 0 and 1 balls, so valid indexes run from 0 to 3.
    const Board board = Board::ParseCompact("AB.AAAA.-.B");
    struct Case {
        int from, to;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {0, 2, true},   {0, 3, true},  {3, 0, true}, {1, 3, true},  // kinds play no part
        {0, 1, false},                                              // full target
        {2, 0, false},                                              // empty source
        {0, 0, false},                                              // same tube
        {-1, 0, false}, {0, 4, false},                              // out of range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.CanMove(c.from, c.to), c.allowed) << c.from << "->" << c.to;
    }
}

TEST(BoardRules, ApplyMovesTopBallOrLeavesBoardUnchanged) {
    Board board = Board::ParseCompact("AB.-.AAA");
    EXPECT_TRUE(board.Apply({0, 2}));
    EXPECT_EQ(board.FormatCompact(), "A.-.AAAB");
    // The first move filled tube 2 to four balls, so repeating it finds no room; the next one
    // starts from an empty tube.
    EXPECT_FALSE(board.Apply({0, 2}));
    EXPECT_FALSE(board.Apply({1, 0}));
    EXPECT_EQ(board.FormatCompact(), "A.-.AAAB");
}

TEST(BoardRules, WonWhenEveryTubeEmptyOrFullOfOneKind) {
    // A kind split over two tubes is not won even if neither tube is mixed, as in "AAA.A.BBBB",
    // and a board without balls counts as won.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"AAAA.BBBB.-.-", true}, {"-.-", true},          {"AAAA.BBBA.-.B", false},
        {"AAA.A.BBBB", false},   {"ABBB.BAAA.-", false}, {"AAAA.BBB.B", false},
    };
    for (const auto& [text, won] : cases) {
        EXPECT_EQ(Board::ParseCompact(text).IsWon(), won) << text;
    }
}

TEST(BoardRules, CountsKindsBallsAndFindsProblems) {
    const Board board = Board::ParseCompact("AC.CA.-");
    // Distinct kinds are counted, not the highest one: A and C are kinds 0 and 2, which makes two.
    EXPECT_EQ(board.KindCount(), 2);
    EXPECT_EQ(board.BallCount(), 4);
    EXPECT_EQ(board.Problem(), "");
    // These boards are built directly because the parsers would refuse them before Problem() could
    // be asked.
    EXPECT_EQ((Board{{{0, 0, 0, 0, 0}}}).Problem(), "tube 1 holds 5 balls, more than 4");
    EXPECT_EQ((Board{{{0}, {26}}}).Problem(), "tube 2 holds kind 26, outside 0..25");
}

}  // namespace
}  // namespace tumblix::levels
