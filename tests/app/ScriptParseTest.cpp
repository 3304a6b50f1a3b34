/*
 * Checks the script parser as a table of texts: each good line must give exactly one command with
 * the expected fields, and each bad script must fail with the exact message, line number included.
 * Two plain tests then cover whole scripts, namely line numbering across comments and blank lines,
 * empty text, and a file that cannot be opened. The rows are parameters of two fixtures, and
 * RowName turns their texts into test names.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/automation/Script.h"

namespace {

using engine::Script;
using engine::ScriptAction;
using engine::ScriptCommand;

// A test name from a script text: letters and digits kept, the rest as '_', plus the row index.
std::string RowName(const std::string& text, std::size_t index) {
    // The index keeps names unique when two texts look alike after the replacement or the cut to
    // 40 characters. For example, "wait 0.25" in row 0 becomes "wait_0_25_0".
    std::string out;
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out.substr(0, 40) + "_" + std::to_string(index);
}

// Fields a row does not name keep the defaults of ScriptCommand. The test compares them too, so a
// parser that fills in a stray field fails.
struct GoodLine {
    std::string text;
    ScriptCommand expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the script text for a
// failing row.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.text;
}

class ScriptGoodLines : public testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLines, ParseToTheirCommand) {
    std::string error;
    auto script = Script::Parse(GetParam().text, error);
    ASSERT_TRUE(script) << error;
    // Must stop the test on failure, since the next line indexes the first command.
    ASSERT_EQ(script->commands().size(), 1u);
    const ScriptCommand& got = script->commands()[0];
    const ScriptCommand& want = GetParam().expected;
    EXPECT_EQ(got.action, want.action);
    // Compared with a literal because each row is a single line; the expected command leaves its
    // own line unset.
    EXPECT_EQ(got.line, 1);
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.on, want.on);
}

// The rows also fix the finer syntax: leading blanks and tabs separate words, a '#' after a blank
// starts a comment while the one in "Tube#1" belongs to the name, and click and screenshot take
// the rest of the line, spaces included. A comma in the second drag argument selects DragToPoint
// instead of Drag.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLines,
    testing::Values(
        GoodLine{"wait 0.25", {.action = ScriptAction::Wait, .seconds = 0.25}},
        GoodLine{"  wait\t2  # settle", {.action = ScriptAction::Wait, .seconds = 2}},
        GoodLine{"wait 0", {.action = ScriptAction::Wait}},
        GoodLine{"drag 1 3", {.action = ScriptAction::Drag, .from = 1, .to = 3}},
        GoodLine{"drag 0 0.5,0.25",
                 {.action = ScriptAction::DragToPoint, .from = 0, .x = 0.5f, .y = 0.25f}},
        GoodLine{"drag 2 1,0", {.action = ScriptAction::DragToPoint, .from = 2, .x = 1, .y = 0}},
        GoodLine{"click Button_Next", {.action = ScriptAction::Click, .name = "Button_Next"}},
        GoodLine{"click Play Again", {.action = ScriptAction::Click, .name = "Play Again"}},
        GoodLine{"click Tube#1", {.action = ScriptAction::Click, .name = "Tube#1"}},
        GoodLine{"key U", {.action = ScriptAction::Key, .name = "U"}},
        GoodLine{"pause", {.action = ScriptAction::Pause}},
        GoodLine{"resume", {.action = ScriptAction::Resume}},
        GoodLine{"focus off", {.action = ScriptAction::Focus, .on = false}},
        GoodLine{"focus on", {.action = ScriptAction::Focus, .on = true}},
        GoodLine{"quit", {.action = ScriptAction::Quit}},
        GoodLine{"ad reward", {.action = ScriptAction::Ad, .name = "reward"}},
        GoodLine{"ad fail", {.action = ScriptAction::Ad, .name = "fail"}},
        GoodLine{"screenshot out/shot 1.png",
                 {.action = ScriptAction::Screenshot, .name = "out/shot 1.png"}}),
    [](const auto& info) { return RowName(info.param.text, info.index); });

struct BadScript {
    std::string text;
    std::string error;  // the whole message: line number and reason
};

void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.text;
}

class ScriptBadLines : public testing::TestWithParam<BadScript> {};

// The whole message is compared, so rewording a parser error or a usage text means changing these
// rows as well.
TEST_P(ScriptBadLines, StopWithLineNumberAndReason) {
    std::string error;
    EXPECT_FALSE(Script::Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLines,
    testing::Values(
        BadScript{"jump 3", "line 1: unknown command 'jump'"},
        BadScript{"wait 1\n\n# comment\nWAIT 1", "line 4: unknown command 'WAIT'"},
        BadScript{"wait", "line 1: missing argument (usage: wait SECONDS)"},
        BadScript{"wait -1", "line 1: wait needs a number of seconds >= 0, not '-1'"},
        BadScript{"wait 1s", "line 1: wait needs a number of seconds >= 0, not '1s'"},
        BadScript{"wait 1 2", "line 1: too many arguments (usage: wait SECONDS)"},
        BadScript{"wait nan", "line 1: wait needs a number of seconds >= 0, not 'nan'"},
        BadScript{"drag 1", "line 1: missing argument (usage: drag FROM TO or drag FROM X,Y)"},
        BadScript{"drag a 2", "line 1: drag needs a tube number to start from, not 'a'"},
        BadScript{"drag 1 b", "line 1: drag needs a target tube number or a point X,Y, not 'b'"},
        BadScript{"drag 1 1.5,0.2",
                  "line 1: drag point must be X,Y with both between 0 and 1, not '1.5,0.2'"},
        BadScript{"drag 1 0.5,",
                  "line 1: drag point must be X,Y with both between 0 and 1, not '0.5,'"},
        BadScript{"click", "line 1: missing argument (usage: click NAME)"},
        BadScript{"click # nothing", "line 1: missing argument (usage: click NAME)"},
        BadScript{"key", "line 1: missing argument (usage: key NAME)"},
        BadScript{"pause now", "line 1: too many arguments (usage: pause)"},
        BadScript{"focus maybe", "line 1: focus takes on or off, not 'maybe'"},
        BadScript{"ad skip", "line 1: ad takes reward, close or fail, not 'skip'"},
        BadScript{"quit\r\nscreenshot", "line 2: missing argument (usage: screenshot FILE)"}),
    [](const auto& info) { return RowName(info.param.text, info.index); });

TEST(Script, KeepsOrderAndLineNumbersAcrossCommentsAndBlankLines) {
    std::string error;
    auto script = Script::Parse("# demo\n\nwait 1\n   # indented comment\ndrag 1 2\r\nquit", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 3u);
    EXPECT_EQ(script->commands()[0].line, 3);
    EXPECT_EQ(script->commands()[1].line, 5);
    EXPECT_EQ(script->commands()[1].action, ScriptAction::Drag);
    EXPECT_EQ(script->commands()[2].line, 6);
}

TEST(Script, EmptyTextIsAnEmptyScriptAndAMissingFileIsNamed) {
    std::string error;
    auto empty = Script::Parse("", error);
    // Success with no commands must stay distinct from the false result that stands for an error.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->commands().empty());
    EXPECT_FALSE(Script::Load("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "script /nonexistent/run.txt: cannot be opened");
}

}  // namespace
