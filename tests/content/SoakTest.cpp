// A long headless session in one process: 10,000 levels won one after another on the game
// scene, each through the level-completed pop-up and its next button as a player goes on, must
// leave the heap and the open files as they were after the first wins.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/rewards/BonusManager.h"
#include "tests/content/PopUpWinFixture.h"
#include "tests/harness/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define TUMBLIX_HEAP_FIGURES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBLIX_HEAP_FIGURES 0
#endif
#endif
#ifndef TUMBLIX_HEAP_FIGURES
#define TUMBLIX_HEAP_FIGURES 1
#endif

namespace tumblix::test {
namespace {

std::size_t OpenFiles() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class SoakTest : public PopUpWinFixture {
  protected:
    // Wins the level on the board (one move from its win) and goes on with the pop-up's next
    // button. The five levels are played round and round: after the last, progress is set back
    // to the first (as a player replaying from the map would), and the bonus record forgets its
    // finished cycles (one entry each, kept by design), so the stored records keep their size
    // and any growth of the heap is a leak.
    void WinAndGoOn() {
        LevelCompletedPopUp* popUp = WinOnce();
        ASSERT_NE(popUp, nullptr);
        LevelManager* levels = LevelManager::Instance();
        if (levels->levelData->currentLevel > levels->GetMaxLevel())
            levels->levelData->currentLevel = 1;
        Next(popUp);
        BonusManager::Instance()->bonusData->bonusDict.clear();
        log().Clear();  // the test's own capture of the log lines must not grow
    }
};

TEST_F(SoakTest, TenThousandWinsLeaveTheHeapAndTheOpenFilesAsTheyWere) {
    // The sanitizer build keeps a heap of its own and runs far slower: there the soak is
    // shorter and checks the open files and objects only.
    constexpr int kWins = TUMBLIX_HEAP_FIGURES ? 10000 : 1000;
    constexpr int kWarmUp = 200;
    // Growth allowed over the measured wins: under 7 bytes a win, so a leak of a few hundred
    // bytes a win anywhere in the win, the pop-up or the next attempt fails it.
    constexpr std::size_t kMaxHeapGrowth = 64 * 1024;
    std::vector<LevelInfo> levels;
    for (std::int32_t id = 1; id <= 5; ++id)
        levels.push_back(
            MakeLevel(id, 4 + id % 3, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {{0, 3, 1}}));
    SetLevels(levels);
    // The real store, as in a run: every win commits one transaction to it.
    tumblix::test::TempDir dir;
    engine().ReplacePrefs(std::make_unique<engine::SqlitePrefs>(dir / "prefs.sqlite"));
    StartLevel(1);
    for (int i = 0; i < kWarmUp; ++i) WinAndGoOn();
    const std::size_t heap = mallinfo2().uordblks;
    const std::size_t files = OpenFiles();
    const std::size_t objects = engine().ObjectCount();
    for (int i = kWarmUp; i < kWins; ++i) WinAndGoOn();
    const std::size_t heapAfter = mallinfo2().uordblks;
    const double perWin = (static_cast<double>(heapAfter) - static_cast<double>(heap)) /
                          static_cast<double>(kWins - kWarmUp);
    std::cout << "soak: " << kWins << " wins through the pop-up, heap in use " << heap << " -> "
              << heapAfter << " bytes (" << perWin << " bytes a win), open files " << files
              << " -> " << OpenFiles() << "\n";
    if (TUMBLIX_HEAP_FIGURES) {
        EXPECT_LT(heapAfter, heap + kMaxHeapGrowth);
    }
    EXPECT_EQ(OpenFiles(), files);
    EXPECT_EQ(engine().ObjectCount(), objects);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, kWins / 5);
    EXPECT_EQ(LevelManager::Instance()->GetTotalPlayCount(), kWins);
}

}  // namespace
}  // namespace tumblix::test
