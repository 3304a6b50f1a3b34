#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelRules.h"
#include "tools/tumblix-levels/LevelBoard.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/LevelGenerator.h"

namespace tumblix::levels {
namespace {

GenerateOptions Small(std::uint32_t seed, int threads) {
    GenerateOptions options;
    options.count = 16;  // levels of 4, 5 and 6 tubes
    options.seed = seed;
    options.threads = threads;
    options.candidates = 2;
    return options;
}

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
    ASSERT_EQ(levels.size(), 16u);

    // A check that proves every optimum again, independently of the generator's report.
    const CheckResult check = LevelChecker::Check(levels, CheckOptions{});
    for (const CheckFailure& failure : check.failures)
        ADD_FAILURE() << LevelChecker::Format(failure);
    EXPECT_EQ(check.optima, report.optima);

    EXPECT_EQ(levels[0].TubeCount, 4);
    EXPECT_LE(levels[0].SolveInfo.size(),
              static_cast<std::size_t>(LevelCurve::kFirstLevelMaxMoves));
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
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::int32_t>{3, 3, 3, 3, 9, 9, 9, 9, 17, 17, 17, 17}));
    EXPECT_EQ(tubes, LevelGenerator::DrawBoard(kinds, 5, 2, 0, 0));
    EXPECT_NE(tubes, LevelGenerator::DrawBoard(kinds, 5, 2, 0, 1));
}

TEST(LevelCurve, IntroductionTiersCoverLevelsOneToOneHundredInRisingSizes) {
    int next = 1;
    std::int32_t size = kMinTubeCount;
    for (const auto& tier : LevelCurve::kIntroTiers) {
        EXPECT_EQ(tier.firstLevel, next);
        EXPECT_EQ(tier.tubeCount, size++);
        EXPECT_LE(tier.firstLevel, tier.lastLevel);
        next = tier.lastLevel + 1;
    }
    EXPECT_EQ(next, LevelCurve::kIntroLevels + 1);
    EXPECT_EQ(size, kMaxTubeCount + 1);
}

TEST(LevelBoard, MustMoveBoundCountsBallsOutsideTheLongestBottomRunOfEachKind) {
    struct Case {
        std::vector<std::vector<std::int32_t>> tubes;
        int bound;
    };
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
    EXPECT_EQ(board.tubes, (std::vector<std::vector<int>>{{0, 0, 0, 1}, {1, 1, 1, 0}, {}, {}}));
    const auto solution = LevelBoard::ToSolveInfo(level, {{0, 2}, {1, 0}, {2, 1}});
    EXPECT_EQ(solution, (std::vector<MoveInfo>{{12, 1, 3}, {7, 2, 1}, {12, 3, 2}}));
}

}  // namespace
}  // namespace tumblix::levels
