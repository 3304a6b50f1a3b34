// A large level file comes in two steps at start-up: its first levels (the first
// LevelListPrefetch::kEarlyBytes, read and checked as the whole file would be), then the rest.
// The first board needs only the first step; the whole list, its error lines and the selected
// level's record are the same as one whole reading gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "game/core/DataManager.h"
#include "game/levels/LevelFile.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelListPrefetch.h"
#include "game/progress/LevelManager.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace tumblix {
namespace {

// A sound level of four tubes, won in three moves; `broken` gives it a fifth ball in tube 1.
LevelInfo Level(std::int32_t id, bool broken) {
    LevelInfo level;
    level.Id = id;
    level.TubeCount = 4;
    level.StarMoveTarget = 4;
    level.BallList = broken ? std::vector<std::vector<std::int32_t>>{{0, 0, 0, 1, 1}, {1, 1, 0}}
                            : std::vector<std::vector<std::int32_t>>{{0, 0, 0, 1}, {1, 1, 1, 0}};
    level.SolveInfo = {{1, 1, 3}, {0, 2, 1}, {1, 3, 2}};
    return level;
}

// 1,200 levels (about 250 KB): level 5 (early) and level 1,100 (late) are broken, and id 7 comes
// again late in the file.
std::vector<LevelInfo> LargeFile() {
    std::vector<LevelInfo> levels;
    for (std::int32_t id = 1; id <= 1200; ++id) levels.push_back(Level(id, id == 5 || id == 1100));
    levels[1150].Id = 7;
    return levels;
}

class LevelListEarlyTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "Json");
        Restart(test::TestEngineDesc(dir.Path()));
        text = LevelFile::Write(LargeFile());
        ASSERT_GT(text.size(), 2 * LevelListPrefetch::kEarlyBytes);
        std::ofstream(dir / "Json/Levels.json", std::ios::binary) << text;
        whole = LevelFile::ReadPlayable(text, "Json/Levels", 1);
        LevelListPrefetch::Start(LevelFile::kResourcePath);
        log().Clear();
        DataManager::Instance()->AddDataType<LevelData>("LevelData");
        levels = LevelManager::Instance();
        engine().CreateObject("_GameManager")->AddComponent<GameManager>();
        ASSERT_TRUE(AdvanceUntil([&] { return levels->IsReady(); }, 1.0));
    }

    test::TempDir dir;
    std::string text;
    LevelFile::PlayableLevels whole;
    LevelManager* levels = nullptr;
};

TEST_F(LevelListEarlyTest, TheFirstLevelsComeFirstAndTheWholeListAndItsLinesFollowOnce) {
    // The early step: a start of the whole list, with the early broken level's line.
    const std::vector<LevelInfo> early = levels->levelInfoList;
    ASSERT_FALSE(early.empty());
    ASSERT_LT(early.size(), whole.levels.size());
    EXPECT_EQ(early,
              std::vector<LevelInfo>(whole.levels.begin(), whole.levels.begin() + early.size()));
    GameManager::Instance()->SelectLevel(3);
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    ASSERT_NE(selected, nullptr);
    // A reference a routine holds into an early record (a replay's moves) outlives the change.
    const std::vector<MoveInfo>& moves = selected->SolveInfo;

    // The rest comes with the first frame after its reading ends; here it is taken at once.
    AdvanceFrames(2);
    levels->CompleteLevelList(true);
    EXPECT_FALSE(levels->IsLevelListPartial());
    EXPECT_EQ(levels->levelInfoList, whole.levels);
    EXPECT_EQ(log().Texts(engine::LogLevel::Error), whole.skipped)
        << "each line once, in file order";
    // The selected level now points into the whole list, at the same record.
    const LevelInfo* moved = GameManager::Instance()->selectedLevel;
    EXPECT_EQ(moved, LevelFile::FindLevel(levels->levelInfoList, 3));
    EXPECT_EQ(*moved, Level(3, false));
    EXPECT_EQ(moves, Level(3, false).SolveInfo);
}

TEST_F(LevelListEarlyTest, ALevelOrTheLastLevelPastTheEarlyOnesWaitsForTheWholeFile) {
    ASSERT_TRUE(levels->IsLevelListPartial());
    const LevelInfo* late = levels->GetLevelInfo(1199);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Id, 1199);
    EXPECT_FALSE(levels->IsLevelListPartial());
    EXPECT_EQ(levels->GetLevelInfo(1100), nullptr) << "the late broken level is skipped";
    EXPECT_EQ(levels->GetMaxLevel(), 1200);
    EXPECT_EQ(log().Texts(engine::LogLevel::Error), whole.skipped);
}

}  // namespace
}  // namespace tumblix
