/*
 * Tests the rule check for levels and the level reader that reports the same rules. One winnable
 * level is the base: a table of cases spoils a copy of it, and the names of the broken rules must
 * come out in the expected order, repeats included. The last two tests write levels to text and
 * read them back, where a spoiled level must be dropped with an error while its sound neighbours
 * stay. The expected rules depend on the exact balls and moves of the base level, so a change to
 * it means tracing the cases again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/levels/LevelFile.h"
#include "game/rules/LevelValidation.h"

namespace tumblix {
namespace {

/// A sound level of four tubes: [0 0 0 1] [1 1 1 0], won in three moves.
LevelInfo Sound(std::int32_t id = 1) {
    LevelInfo level;
    level.Id = id;
    level.TubeCount = 4;
    level.StarMoveTarget = 4;
    level.BallList = {{0, 0, 0, 1}, {1, 1, 1, 0}};
    // A move is ball, source tube, target tube; tubes count from 1 and the last ball of a list is
    // on top. Ball 1 goes from tube 1 to the empty tube 3, ball 0 from tube 2 onto tube 1 (now 0 0
    // 0 0), and ball 1 from tube 3 back to tube 2 (now 1 1 1 1).
    level.SolveInfo = {{1, 1, 3}, {0, 2, 1}, {1, 3, 2}};
    return level;
}

// Order and repeats are kept, because one level can break the same rule twice, as with two tubes
// of the wrong size.
std::vector<std::string> RuleNames(const LevelValidationResult& result) {
    std::vector<std::string> names;
    for (const LevelRuleBreak& broken : result.breaks) names.push_back(broken.rule);
    return names;
}

TEST(LevelValidation, ASoundLevelBreaksNoRule) {
    const LevelValidationResult result = LevelValidation::Validate(Sound());
    EXPECT_TRUE(result.ok()) << (result.breaks.empty() ? "" : result.breaks[0].message);
    EXPECT_TRUE(result.solvable);
    EXPECT_TRUE(result.solutionWins);
}

struct BreakCase {
    // Also used as the suffix of the generated test's name, so it must be unique in the table and
    // hold no spaces or punctuation.
    const char* name;
    std::function<void(LevelInfo&)> spoil;
    std::vector<std::string> rules;  // broken rules in reporting order
    // GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
    // bytes of the struct.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LevelValidationBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(LevelValidationBreaks, NameEachBrokenRule) {
    LevelInfo level = Sound();
    GetParam().spoil(level);
    const LevelValidationResult result = LevelValidation::Validate(level);
    EXPECT_EQ(RuleNames(result), GetParam().rules);
    for (const LevelRuleBreak& broken : result.breaks) EXPECT_FALSE(broken.message.empty());
}

// Tube counts that pass are two above the number of ball lists: 4 with 2 lists, 5 with 3. A count
// of 3 therefore breaks the counting rules but no solution rule, as the moves use tubes 1 to 3. A
// move that cannot be made is reported without a further solution-wins.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelValidationBreaks,
    testing::Values(
        BreakCase{"FiveBallsInATube",
                  [](LevelInfo& l) {
                      // Both kinds still have four balls, so kind-count holds. The first move
                      // leaves tube 1 with 0 0 0 1, which is full, and the second move onto it
                      // fails.
                      l.BallList = {{0, 0, 0, 1, 1}, {1, 1, 0}};
                  },
                  {"tube-size", "tube-size", "solution-move"}},
        BreakCase{"AKindOfThreeBalls",
                  [](LevelInfo& l) {
                      // Kind 1 has three balls and kind 2 has one, hence two kind-count breaks.
                      // The moves can all be made but leave tube 2 as 1 1 2 1.
                      l.BallList = {{0, 0, 0, 1}, {1, 1, 2, 0}};
                  },
                  {"kind-count", "kind-count", "kinds", "solution-wins"}},
        BreakCase{"ABallIdWithoutPicture",
                  [](LevelInfo& l) {
                      l.BallList = {{0, 0, 0, 30}, {30, 30, 30, 0}};
                  },
                  {"ball-id", "solution-ball"}},
        BreakCase{"TooFewTubes",
                  [](LevelInfo& l) { l.TubeCount = 3; },
                  {"tube-count", "ball-list", "kinds"}},
        BreakCase{"AHugeTubeCount",
                  [](LevelInfo& l) { l.TubeCount = INT_MAX; },
                  {"tube-count", "ball-list", "kinds"}},
        BreakCase{"ASortedStartingTube",
                  [](LevelInfo& l) {
                      // Tube 3 now starts full, so the spare tube becomes number 4 and the moves
                      // go through it; otherwise solution-move would be reported too.
                      l.TubeCount = 5;
                      l.BallList = {{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 2, 2, 2}};
                      l.SolveInfo = {{1, 1, 4}, {0, 2, 1}, {1, 4, 2}};
                  },
                  {"sorted-tube"}},
        BreakCase{"NoSolveInfo", [](LevelInfo& l) { l.SolveInfo.clear(); }, {"solution-wins"}},
        BreakCase{"AMoveOntoAFullTube",
                  [](LevelInfo& l) { l.SolveInfo[0].targetTube = 2; },
                  {"solution-move"}},
        BreakCase{"AMoveFromAnEmptyTube",
                  [](LevelInfo& l) { l.SolveInfo[0].sourceTube = 4; },
                  {"solution-move"}},
        BreakCase{"AMoveOutsideTheBoard",
                  [](LevelInfo& l) { l.SolveInfo[1].targetTube = 9; },
                  {"solution-tubes"}},
        BreakCase{
            "AWrongBallId", [](LevelInfo& l) { l.SolveInfo[0].ballId = 0; }, {"solution-ball"}},
        BreakCase{"ASolutionThatStopsShort",
                  [](LevelInfo& l) { l.SolveInfo.pop_back(); },
                  {"solution-wins"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFilePlayable, BrokenLevelsAreSkippedWithOneErrorEachNamingTheLevelAndTheRule) {
    LevelInfo fiveBalls = Sound(2);
    fiveBalls.BallList = {{0, 0, 0, 1, 1}, {1, 1, 0}};
    LevelInfo noSolution = Sound(4);
    noSolution.SolveInfo.clear();
    const std::string text =
        LevelFile::Write({Sound(1), fiveBalls, Sound(3), Sound(3), noSolution, Sound(0), Sound(5)});
    engine::LogCapture capture;
    const std::vector<LevelInfo> levels = LevelFile::ParsePlayable(text, "Json/Levels");

    std::vector<std::int32_t> ids;
    for (const LevelInfo& level : levels) ids.push_back(level.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 5}));
    const std::vector<std::string> errors = capture.Texts(engine::LogLevel::Error);
    // Stops the test on a mismatch, since the loop below indexes the four expected texts by error
    // number.
    ASSERT_EQ(errors.size(), 4u);
    const char* expected[] = {
        "level 2 (entry 2) of \"Json/Levels\" is skipped: tube-size: tube 1 holds 5 balls",
        "level 3 (entry 4) of \"Json/Levels\" is skipped: ids: the id 3 is given to an earlier",
        "level 4 (entry 5) of \"Json/Levels\" is skipped: solution-wins:",
        "level 0 (entry 6) of \"Json/Levels\" is skipped: ids: the id 0 is below 1"};
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    EXPECT_NE(errors[0].find("(also broken: tube-size solution-move)"), std::string::npos)
        << errors[0];
}

TEST(LevelFilePlayable, ASoundFileIsKeptWholeAndQuietly) {
    engine::LogCapture capture;
    const std::vector<LevelInfo> levels =
        LevelFile::ParsePlayable(LevelFile::Write({Sound(1), Sound(2)}), "Json/Levels");
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace tumblix
