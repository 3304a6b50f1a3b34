/*
 * Runs the level generator on small seeded batches and checks what comes back against separate
 * calculations of the same facts. Generated levels go through the checker and, for the rule level,
 * the exact solver, and both results are compared with the report the generator filled in. Further
 * tests walk the difficulty curve level by level, since the batches rely on its windows, breathers
 * and targets. The last ones use hand-written boards to pin the lower bound and the conversion
 * between stored levels and solver boards. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/levels/LevelBoard.h"
#include "game/levels/LevelFile.h"
#include "game/rules/LevelRules.h"
#include "game/solver/ExactSolver.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/LevelGenerator.h"

namespace tumblix::levels {
namespace {

GenerateOptions Small(std::uint32_t seed, int threads) {
    GenerateOptions options;
    options.count = 16;  // levels of 4 to 7 tubes, the rule level and one breather
    options.seed = seed;
    options.threads = threads;
    options.candidates = 5;
    return options;
}

// The batches are compared as written text, so a difference in any field that reaches the file
// shows up. The last check uses the next seed and must differ; without it, a generator that
// ignored its seed would pass.
TEST(LevelGenerator, SameSeedSameBytesOnAnyNumberOfThreads) {
    const std::uint32_t seed = 31;
    std::printf("seed %u\n", seed);
    const std::string one = LevelFile::Write(LevelGenerator::Generate(Small(seed, 1)));
    const std::string four = LevelFile::Write(LevelGenerator::Generate(Small(seed, 4)));
    EXPECT_EQ(one, four);
    EXPECT_NE(one, LevelFile::Write(LevelGenerator::Generate(Small(seed + 1, 4))));
}

TEST(LevelGenerator, LevelsFollowTheRulesAndTheExactSolverAgreesOnEveryOptimum) {
    const std::uint32_t seed = 8;
    std::printf("seed %u\n", seed);
    GenerateReport report;
    const auto levels = LevelGenerator::Generate(Small(seed, 0), &report);
    // Fatal on purpose: the code below indexes the first level and the rule level directly.
    ASSERT_EQ(levels.size(), 16u);

    // A check that proves every optimum again, independently of the generator's report.
    const CheckResult check = LevelChecker::Check(levels, CheckOptions{});
    // Each failure is added without ending the test, so one run lists them all.
    for (const CheckFailure& failure : check.failures)
        ADD_FAILURE() << LevelChecker::Format(failure);
    EXPECT_EQ(check.optima, report.optima);

    EXPECT_EQ(levels[0].TubeCount, 4);
    EXPECT_LE(levels[0].SolveInfo.size(),
              static_cast<std::size_t>(LevelCurve::kFirstLevelMaxMoves));
    // The checker measured the colour rule on its own and agrees; the rule level needs the
    // game's rule, as a solve under the colour rule shows.
    ASSERT_EQ(check.ruleLevels.size(), report.ruleLevels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(check.ruleLevels[i], report.ruleLevels[i] ? 1 : 0) << "level " << i + 1;
    const LevelInfo& ruleLevel = levels[LevelCurve::kRuleLevel - 1];
    const ExactSolveResult colour = SolveExact(
        LevelBoard::ToBoard(ruleLevel), {.moveRule = ExactSolveOptions::MoveRule::kSameColour});
    // Without a proof, the move count might not be the shortest, and the comparison below would
    // show nothing.
    ASSERT_TRUE(colour.proven);
    EXPECT_TRUE(!colour.solvable || colour.moves.size() > ruleLevel.SolveInfo.size());
    // The neighbour rule holds outside breathers.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (LevelCurve::IsBreather(levels[i].Id)) continue;
        // The sizes are cast to int before subtracting because an unsigned difference would wrap
        // whenever the later level is longer. Only drops are limited: 12 moves followed by 9 gives
        // 3, while 9 followed by 12 gives -3 and passes.
        EXPECT_LE(static_cast<int>(levels[i - 1].SolveInfo.size()) -
                      static_cast<int>(levels[i].SolveInfo.size()),
                  LevelCurve::kMaxNeighbourDrop)
            << "level " << levels[i].Id;
    }
    // The report groups levels by tube count, then by optimal length; the counts must add up to
    // the batch size, so no level is missed or counted twice.
    int counted = 0;
    for (const auto& [tubes, lengths] : report.optimalLengths)
        for (const auto& [length, n] : lengths) counted += n;
    EXPECT_EQ(counted, 16);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelInfo& level = levels[i];
        EXPECT_EQ(level.Id, static_cast<int>(i) + 1);
        EXPECT_EQ(level.StarMoveTarget, static_cast<int>(level.SolveInfo.size()) +
                                            LevelCurve::StarSlack(level.TubeCount));
        std::set<std::int32_t> kinds;
        for (const auto& tube : level.BallList) kinds.insert(tube.begin(), tube.end());
        EXPECT_EQ(static_cast<int>(kinds.size()), level.TubeCount - kSpareTubeCount);
        if (i > 0) {
            // Neighbours share no picture at all while a board holds at most half of them.
            std::set<std::int32_t> previous;
            for (const auto& tube : levels[i - 1].BallList)
                previous.insert(tube.begin(), tube.end());
            for (std::int32_t id : kinds) EXPECT_FALSE(previous.count(id)) << "level " << level.Id;
        }
    }
}

TEST(LevelGenerator, DrawsAreFullTubesOfTheGivenKinds) {
    const std::vector<std::int32_t> kinds = {3, 9, 17};
    const auto tubes = LevelGenerator::DrawBoard(kinds, 5, 2, 0, 0);
    ASSERT_EQ(tubes.size(), 3u);
    std::vector<std::int32_t> all;
    for (const auto& tube : tubes) {
        EXPECT_EQ(tube.size(), 4u);
        all.insert(all.end(), tube.begin(), tube.end());
    }
    // Sorting removes the placement, leaving only the contents: four balls of each of the three
    // kinds.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::int32_t>{3, 3, 3, 3, 9, 9, 9, 9, 17, 17, 17, 17}));
    EXPECT_EQ(tubes, LevelGenerator::DrawBoard(kinds, 5, 2, 0, 0));
    // Only the last argument changes here, and that alone must give a different board.
    EXPECT_NE(tubes, LevelGenerator::DrawBoard(kinds, 5, 2, 0, 1));
}

TEST(LevelCurve, SizesComeInOneAtATimeFromFourTubesUp) {
    std::int32_t size = kMinTubeCount;
    int first = 0;
    for (const auto& step : LevelCurve::kSizeSteps) {
        // Sizes must be consecutive, so `size` moves on by one per step and ends one past the
        // largest, which is why the check after the loop uses `size - 1`.
        EXPECT_EQ(step.tubeCount, size++);
        EXPECT_GT(step.firstLevel, first);
        first = step.firstLevel;
    }
    EXPECT_EQ(LevelCurve::kSizeSteps.front().firstLevel, 1);
    EXPECT_LE(size - 1, kMaxTubeCount);
    // The allowed window and every candidate size inside it, level by level.
    for (int id = 1; id <= 1200; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const std::int32_t low = LevelCurve::MinTubeCount(id), high = LevelCurve::MaxTubeCount(id);
        EXPECT_LE(low, high);
        EXPECT_LE(high - low, 2);
        if (id > 1) {
            // The upper end of the window may stay or grow by one tube from one level to the next,
            // but never shrink or skip a size.
            EXPECT_GE(high, LevelCurve::MaxTubeCount(id - 1));
            EXPECT_LE(high, LevelCurve::MaxTubeCount(id - 1) + 1);
            EXPECT_GE(LevelCurve::TargetDifficulty(id), LevelCurve::TargetDifficulty(id - 1));
            EXPECT_GE(LevelCurve::TargetRuleShare(id), LevelCurve::TargetRuleShare(id - 1));
        }
        for (int slot = 0; slot < 6; ++slot) {
            const std::int32_t t = LevelCurve::CandidateTubeCount(id, slot);
            EXPECT_GE(t, low);
            EXPECT_LE(t, high);
        }
    }
    struct Case {
        int id;
        std::int32_t low, high;
        bool breather;
    };
    const std::vector<Case> cases = {{1, 4, 4, false},  {2, 4, 5, false},    {3, 4, 6, false},
                                     {10, 4, 6, false}, {15, 5, 7, true},    {25, 6, 8, true},
                                     {30, 6, 8, false}, {100, 8, 10, false}, {105, 8, 10, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCurve::MinTubeCount(c.id), c.low) << c.id;
        EXPECT_EQ(LevelCurve::MaxTubeCount(c.id), c.high) << c.id;
        EXPECT_EQ(LevelCurve::IsBreather(c.id), c.breather) << c.id;
    }
    // The rule level's candidates are all of the size that comes in with it.
    EXPECT_EQ(LevelCurve::CandidateTubeCount(LevelCurve::kRuleLevel, 0), 6);
    // Together with the non-decreasing check in the loop above, a zero here means no earlier level
    // has a positive share either.
    EXPECT_EQ(LevelCurve::TargetRuleShare(LevelCurve::kRuleLevel - 1), 0.0);
    EXPECT_GT(LevelCurve::TargetRuleShare(LevelCurve::kRuleLevel), 0.0);
}

TEST(LevelBoard, MustMoveBoundCountsBallsOutsideTheLongestBottomRunOfEachKind) {
    struct Case {
        std::vector<std::vector<std::int32_t>> tubes;
        int bound;
    };
    // Tubes are listed bottom first. In the first case the bottom runs are three 0s and three 1s,
    // so 8 - 6 = 2 balls must move. In the fourth, kind 1 is at no bottom and kind 0 keeps its run
    // of two, giving 8 - 2 = 6. The last case uses kinds 5 and 7, so ids need not start at zero.
    const std::vector<Case> cases = {
        {{{0, 0, 0, 1}, {1, 1, 1, 0}, {}, {}}, 2},
        {{{0, 0, 0, 0}, {1, 1, 1, 1}, {}, {}}, 0},
        {{{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 6},
        // Both tubes start with kind 0: only the longer run can stay.
        {{{0, 0, 1, 1}, {0, 1, 1, 0}, {}, {}}, 6},
        {{{5, 5, 7, 7}, {7, 7, 5, 5}, {}, {}}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelBoard::MustMoveBound(c.tubes), c.bound);
}

TEST(LevelBoard, SolverMovesBecomeStoredMovesWithTubeIdsAndBalls) {
    LevelInfo level;
    level.TubeCount = 4;
    level.BallList = {{7, 7, 7, 12}, {12, 12, 12, 7}};
    const Board board = LevelBoard::ToBoard(level);
    // Stored ids 7 and 12 become kinds 0 and 1, and empty tubes are added until the board has
    // `TubeCount` of them.
    EXPECT_EQ(board.tubes, (std::vector<std::vector<int>>{{0, 0, 0, 1}, {1, 1, 1, 0}, {}, {}}));
    // Solver tubes count from 0 and stored ones from 1, so {0, 2} becomes ball 12 from tube 1 to
    // tube 3. The ball is whatever lies on top at that point in the sequence: the third move takes
    // the 12 that the first one put into a tube that began empty, so the starting board alone
    // can't supply it.
    const auto solution = LevelBoard::ToSolveInfo(level, {{0, 2}, {1, 0}, {2, 1}});
    EXPECT_EQ(solution, (std::vector<MoveInfo>{{12, 1, 3}, {7, 2, 1}, {12, 3, 2}}));
}

}  // namespace
}  // namespace tumblix::levels
