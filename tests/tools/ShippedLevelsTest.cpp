// The shipped level file "Json/Levels": its bytes pinned for the generator's seed, the first
// levels made again from that seed, and the game's randomised solver finishing every level.
// (`tumblix-levels check` of the whole file, with every optimum proven again, runs as its own
// test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelSolver.h"
#include "tools/tumblix-levels/Fnv1a.h"
#include "tools/tumblix-levels/LevelFileIO.h"
#include "tools/tumblix-levels/LevelGenerator.h"

namespace tumblix::levels {
namespace {

// Made by: tumblix-levels generate --count 1000 --seed 20240611 --out resources/Json/Levels.json
constexpr std::uint32_t kShippedSeed = 20240611;
constexpr int kShippedCount = 1000;
constexpr std::uint64_t kShippedHash = 0x154d4ad9eeeacebdull;

std::string ShippedPath() {
    return std::string(TUMBLIX_SOURCE_DIR) + "/resources/Json/Levels.json";
}

TEST(ShippedLevels, BytesArePinnedForTheGeneratorSeed) {
    const std::string text = LevelFileIO::ReadText(ShippedPath());
    EXPECT_EQ(Fnv1a::Hex(Fnv1a::Hash64(text)), Fnv1a::Hex(kShippedHash))
        << "the level file changed; if on purpose, regenerate it with seed " << kShippedSeed
        << " and pin the new hash";
}

TEST(ShippedLevels, LoadsThroughTheResourcesWithAllLevels) {
    engine::Engine engine(
        engine::EngineDesc{.resourcesRoot = std::string(TUMBLIX_SOURCE_DIR) + "/resources"});
    const auto levels = LevelFile::Load();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kShippedCount));
    EXPECT_EQ(LevelFile::MaxLevelId(levels), kShippedCount);
}

TEST(ShippedLevels, FirstLevelsComeAgainFromTheSeed) {
    // The curve does not depend on the file's length, so a short run with the shipped
    // seed makes the shipped first levels: the same boards, optima and targets. The stored moves
    // are compared by length only, since the exact solver may pick another shortest solution.
    std::printf("seed %u\n", kShippedSeed);
    GenerateOptions options;
    options.count = 30;
    options.seed = kShippedSeed;
    const auto made = LevelGenerator::Generate(options);
    const auto shipped = LevelFileIO::Read(ShippedPath());
    ASSERT_GE(shipped.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(made[i].Id));
        EXPECT_EQ(made[i].Id, shipped[i].Id);
        EXPECT_EQ(made[i].TubeCount, shipped[i].TubeCount);
        EXPECT_EQ(made[i].BallList, shipped[i].BallList);
        EXPECT_EQ(made[i].SolveInfo.size(), shipped[i].SolveInfo.size());
        EXPECT_EQ(made[i].StarMoveTarget, shipped[i].StarMoveTarget);
        EXPECT_EQ(made[i].Difficulty, shipped[i].Difficulty);
    }
}

TEST(ShippedLevels, RandomisedSolverFinishesEveryLevelWellWithinItsBound) {
    const int seed = 77;
    std::printf("seed %d\n", seed);
    engine::RandomState random(seed);
    std::int32_t longest = 0;
    for (const LevelInfo& level : LevelFileIO::Read(ShippedPath())) {
        LevelSolver::Figures figures;
        const std::int32_t best = LevelSolver::SolveLevel(
            level, random, 20, LevelSolver::kMaxPlayoutIterations, &figures);
        ASSERT_EQ(figures.cut, 0) << "level " << level.Id;
        // A play-out never beats the proven shortest solution.
        EXPECT_GE(best, static_cast<std::int32_t>(level.SolveInfo.size())) << "level " << level.Id;
        longest = std::max(longest, figures.longest);
    }
    std::printf("longest play-out: %d iterations (bound %d)\n", longest,
                LevelSolver::kMaxPlayoutIterations);
    EXPECT_LT(longest, LevelSolver::kMaxPlayoutIterations / 100);
}

}  // namespace
}  // namespace tumblix::levels
