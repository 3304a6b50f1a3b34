/*
 * Runs the level checker, both directly and through the check command, and compares what it
 * reports with expected values and whole message lines. Fixture files supply one file that passes
 * and several that each break a rule at one level. Rules that span many levels run on a generated
 * file whose data or claimed results are then altered, so a passing baseline comes before the
 * altered copies. Rules on the stored solution run on a fixture whose first level gets a new
 * solution for each case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "tools/tumblix-levels/CheckCommand.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/LevelFileIO.h"
#include "tools/tumblix-levels/LevelGenerator.h"

namespace tumblix::levels {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(TUMBLIX_FIXTURES_DIR) + "/levels/" + name;
}

CheckOptions Threads(int threads) {
    CheckOptions options;
    options.threads = threads;
    return options;
}

CheckCommand::Options CheckFile(const std::string& name, int threads = 0) {
    CheckCommand::Options options;
    options.file = Fixture(name);
    options.threads = threads;
    return options;
}

// No known optima are passed in, so the lengths 3, 8 and 6 come from the checker's own solves, in
// file order. The solution cases further down use the same fixture and rely on level 1 needing 3
// moves.
TEST(LevelChecker, SoundFixturePassesWithEveryOptimumReproven) {
    const auto levels = LevelFileIO::Read(Fixture("valid.json"));
    const CheckResult result = LevelChecker::Check(levels, Threads(2));
    for (const CheckFailure& failure : result.failures)
        ADD_FAILURE() << LevelChecker::Format(failure);
    EXPECT_EQ(result.optima, (std::vector<int>{3, 8, 6}));
}

struct BrokenCase {
    const char* file;
    std::int32_t level;   // every failure must be about this level
    const char* rule;     // the rule that must be reported
    const char* message;  // and its message
};

// GoogleTest prints the parameter through this operator when a case fails. It is found by
// argument-dependent lookup, so it has to stay in the namespace of BrokenCase.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.file;
}

class LevelCheckerBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(LevelCheckerBroken, ReportsTheBrokenRuleWithLevelIdAndFailsTheExitStatus) {
    const BrokenCase& c = GetParam();
    std::ostringstream out, err;
    const int status = CheckCommand::Run(CheckFile(c.file, 2), out, err);
    EXPECT_EQ(status, 1);
    const std::string expected =
        "level " + std::to_string(c.level) + ": " + c.rule + ": " + c.message;
    // The added newline ties the match to the end of the line, so a message that goes on after the
    // expected text does not count.
    EXPECT_NE(out.str().find(expected + "\n"), std::string::npos)
        << "expected line: " << expected << "\noutput:\n"
        << out.str();
    EXPECT_NE(out.str().find("NOT sound"), std::string::npos);

    // The text above shows only that the expected line is present. This second check looks at the
    // failures themselves, to show that no other level is blamed as a side effect of the broken
    // one.
    const CheckResult result =
        LevelChecker::Check(LevelFileIO::Read(Fixture(c.file)), CheckOptions{});
    ASSERT_FALSE(result.sound());
    for (const CheckFailure& failure : result.failures)
        EXPECT_EQ(failure.levelId, c.level) << LevelChecker::Format(failure);
}

// Each message carries the numbers that break the rule: a drop from 14 to 3 moves is 11, over the
// limit of 8. The gap is reported under the id found in the file, 4, not under the position where
// 3 was due.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelCheckerBroken,
    testing::Values(
        BrokenCase{"kind-three-times.json", 2, "kind-count",
                   "kind 2 is present 3 times; every kind must be present exactly 4 times"},
        BrokenCase{"tube-of-five.json", 2, "tube-size", "tube 1 holds 5 balls; a tube has 4 slots"},
        BrokenCase{"solution-not-winning.json", 3, "solution-wins",
                   "after the 5 moves of SolveInfo tube 2 is neither empty nor full of one kind"},
        BrokenCase{"star-target-below-optimum.json", 2, "star-target",
                   "StarMoveTarget 7 is below the proven shortest solution of 8 moves"},
        BrokenCase{"gap-in-ids.json", 4, "ids",
                   "id 4 follows id 2; ids must run 1 to N without gaps"},
        BrokenCase{"drop-after-rule-level.json", 4, "neighbour-drop",
                   "the shortest length drops from 14 to 3 moves; at most 8 except into a "
                   "breather"}));

// The rules over whole bands and the breather rule, on a generated file of two bands whose
// rule levels the test claims through knownRuleLevels (so no proof runs twice).
TEST(LevelChecker, BandRulesOverTheWholeFile) {
    const std::uint32_t seed = 5;
    std::printf("seed %u\n", seed);
    GenerateOptions generate;
    generate.count = 2 * LevelCurve::kBandSize;
    generate.seed = seed;
    generate.candidates = 3;
    GenerateReport report;
    const auto levels = LevelGenerator::Generate(generate, &report);
    // The optima are the same on each call and only the claimed rule levels vary, so a difference
    // between two results of this helper comes from the file or from those claims.
    auto check = [&](const std::vector<LevelInfo>& file, std::vector<bool> rules) {
        CheckOptions options;
        options.knownOptima = report.optima;
        options.knownRuleLevels = std::move(rules);
        return LevelChecker::Check(file, options);
    };
    auto failed = [](const CheckResult& result, const std::string& line) {
        for (const CheckFailure& failure : result.failures)
            if (LevelChecker::Format(failure) == line) return true;
        return false;
    };
    // The unaltered file must pass first; otherwise a failure found further down could not be put
    // down to the alteration made there.
    const CheckResult sound = check(levels, report.ruleLevels);
    for (const CheckFailure& failure : sound.failures)
        ADD_FAILURE() << LevelChecker::Format(failure);
    ASSERT_EQ(sound.bands.size(), 2u);
    EXPECT_GE(sound.bands[1].meanDifficulty, sound.bands[0].meanDifficulty);
    EXPECT_TRUE(report.ruleLevels[LevelCurve::kRuleLevel - 1]);

    const CheckResult none = check(levels, std::vector<bool>(levels.size(), false));
    EXPECT_TRUE(failed(none,
                       "file: rule-taught: none of levels 1-3 needs a ball put on a ball of "
                       "another kind to be won in its shortest length"));

    // Claims 50 of 50 rule levels in the first band and 0 of 50 in the second. One level is 2
    // percentage points of a band, so the fall from 100% to 0% is far past the allowed one level.
    std::vector<bool> firstBandOnly(levels.size(), false);
    for (int i = 0; i < LevelCurve::kBandSize; ++i)
        firstBandOnly[static_cast<std::size_t>(i)] = true;
    const CheckResult falling = check(levels, firstBandOnly);
    EXPECT_TRUE(failed(falling,
                       "file: rule-share: levels 51-100 have 0% rule levels, more than 1 "
                       "level below the 100% of levels 1-50"));

    // A breather no easier than the levels before it.
    std::vector<LevelInfo> hardBreather = levels;
    // Index 14 is level 15, as ids start at 1. The change goes into a copy because the original
    // levels are used again for the mean and for the swapped bands.
    LevelInfo& breather = hardBreather[14];
    ASSERT_TRUE(LevelCurve::IsBreather(breather.Id));
    breather.Difficulty = 999;
    double mean = 0;
    // Indices 5 to 13 are levels 6 to 14, the nine levels that the expected message counts.
    for (int i = 5; i < 14; ++i) mean += levels[static_cast<std::size_t>(i)].Difficulty;
    std::ostringstream line;
    // The whole line is compared as text, so the one decimal here has to match the checker's own
    // formatting.
    line << "level 15: breather: Difficulty 999 is above the mean of the 9 levels before it ("
         << std::fixed << std::setprecision(1) << mean / 9 << ")";
    EXPECT_TRUE(failed(check(hardBreather, report.ruleLevels), line.str())) << line.str();

    // The bands swapped (ids kept in order): the harder band now comes first.
    std::vector<LevelInfo> swapped(levels.begin() + LevelCurve::kBandSize, levels.end());
    swapped.insert(swapped.end(), levels.begin(), levels.begin() + LevelCurve::kBandSize);
    // After the swap the ids would run 51 to 100 and then 1 to 50. Numbering them by position
    // again keeps the ids rule out of the result.
    for (std::size_t i = 0; i < swapped.size(); ++i) swapped[i].Id = static_cast<int>(i) + 1;
    CheckOptions plain;
    // The reported optima are in the old order and would land on the wrong boards, so they are not
    // passed. The rule claims can be, since the same value for each level does not depend on
    // order.
    plain.knownRuleLevels = std::vector<bool>(levels.size(), true);
    const CheckResult easier = LevelChecker::Check(swapped, plain);
    std::ostringstream bands;
    // The two means trade places: the band that was first now holds levels 51-100, so its old mean
    // is the lower one in the message.
    bands << std::fixed << std::setprecision(2) << "file: bands: levels 51-100 have a mean "
          << "Difficulty of " << sound.bands[0].meanDifficulty << ", below "
          << sound.bands[1].meanDifficulty << " of levels 1-50";
    EXPECT_TRUE(failed(easier, bands.str())) << bands.str();
}

TEST(LevelChecker, SolutionRulesOfTheGameMoveRule) {
    struct Case {
        const char* name;
        std::vector<MoveInfo> solution;
        const char* line;
    };
    auto base = LevelFileIO::Read(Fixture("valid.json"));
    // A move is written as ball, source tube, target tube, with tubes counted from 1. WrongBall
    // differs from a valid solution only in the recorded ball, and Longer parks ball 1 on tube 3
    // and then on tube 4, which makes 4 moves where 3 are enough.
    const std::vector<Case> cases = {
        {"OwnTube",
         {{1, 1, 1}},
         "level 1: solution-move: move 1 (tube 1 to tube 1) moves a ball onto its own tube"},
        {"EmptySource",
         {{0, 3, 1}},
         "level 1: solution-move: move 1 (tube 3 to tube 1) takes a ball from an empty tube"},
        {"FullTarget",
         {{1, 1, 2}},
         "level 1: solution-move: move 1 (tube 1 to tube 2) drops a ball on a full tube"},
        {"OutsideBoard",
         {{1, 1, 5}},
         "level 1: solution-tubes: move 1 (tube 1 to tube 5) names a tube outside 1..4"},
        {"WrongBall",
         {{0, 1, 3}, {0, 2, 1}, {1, 3, 2}},
         "level 1: solution-ball: move 1 (tube 1 to tube 3) records ball 0 but moves ball 1"},
        {"Longer",
         {{1, 1, 3}, {1, 3, 4}, {0, 2, 1}, {1, 4, 2}},
         "level 1: solution-optimal: SolveInfo has 4 moves; the proven shortest solution has 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto levels = base;
        levels[0].SolveInfo = c.solution;
        const CheckResult result = LevelChecker::Check(levels, CheckOptions{});
        std::string all;
        // One bad solution can break several rules: a single move cannot win a level that needs 3.
        // So the lines are joined and the test asks only that its own line is among them.
        for (const CheckFailure& failure : result.failures)
            all += LevelChecker::Format(failure) + "\n";
        EXPECT_NE(all.find(std::string(c.line) + "\n"), std::string::npos) << all;
    }
}

// The exit status tells three outcomes apart: 2 for a file that cannot be read, 1 for a file that
// breaks a rule, as the broken fixtures show, and 0 for one that passes.
TEST(CheckCommand, UnreadableFileNamesItAndExitsWithTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(CheckCommand::Run(CheckFile("no-such-file.json"), out, err), 2);
    EXPECT_NE(err.str().find("no-such-file.json"), std::string::npos) << err.str();
    EXPECT_EQ(CheckCommand::Run(CheckFile("valid.json", 1), out, err), 0);
}

}  // namespace
}  // namespace tumblix::levels
