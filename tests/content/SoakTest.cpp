// A long headless session in one process: 10,000 levels won one after another on the game
// scene must leave the heap and the open files as they were after the first wins.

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
#include "game/puzzle/TubeController.h"
#include "tests/harness/BoardFixture.h"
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

class SoakTest : public BoardFixture {
  protected:
    // Leaves the attempt as the game does (tubes and balls back to their pools, the scene
    // loaded again) on level `id`, one move from its win, and wins it.
    void WinOnce(std::int32_t id) {
        GameManager::Instance()->SelectLevel(id);
        controller().RestartGame(false);
        Tick();  // the scene loads at the end of the frame
        Tick();  // the new controller builds the board
        GameController& game = controller();
        game.SelectTube(&tube(3));
        game.MoveBallToTube(tube(3).selectedBall, &tube(1));
        ASSERT_TRUE(game.IsLevelWon());
        Tick();
        log().Clear();  // the test's own capture of the log lines must not grow
    }
};

TEST_F(SoakTest, TenThousandWinsLeaveTheHeapAndTheOpenFilesAsTheyWere) {
    // The sanitizer build keeps a heap of its own and runs far slower: there the soak is
    // shorter and checks the open files and objects only.
    constexpr int kWins = TUMBLIX_HEAP_FIGURES ? 10000 : 1000;
    constexpr int kWarmUp = 200;
    constexpr std::size_t kMaxHeapGrowth = 64 * 1024;
    std::vector<LevelInfo> levels;
    for (std::int32_t id = 1; id <= 5; ++id)
        levels.push_back(MakeLevel(id, 4 + id % 3, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    SetLevels(levels);
    // The real store, as in a run: every win commits one transaction to it.
    tumblix::test::TempDir dir;
    engine().ReplacePrefs(std::make_unique<engine::SqlitePrefs>(dir / "prefs.sqlite"));
    StartLevel(1);
    for (int i = 0; i < kWarmUp; ++i) WinOnce(1 + i % 5);
    const std::size_t heap = mallinfo2().uordblks;
    const std::size_t files = OpenFiles();
    const std::size_t objects = engine().ObjectCount();
    for (int i = kWarmUp; i < kWins; ++i) WinOnce(1 + i % 5);
    const std::size_t heapAfter = mallinfo2().uordblks;
    std::cout << "soak: " << kWins << " wins, heap in use " << heap << " -> " << heapAfter
              << " bytes, open files " << files << " -> " << OpenFiles() << "\n";
    if (TUMBLIX_HEAP_FIGURES) {
        EXPECT_LT(heapAfter, heap + kMaxHeapGrowth);
    }
    EXPECT_EQ(OpenFiles(), files);
    EXPECT_EQ(engine().ObjectCount(), objects);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, kWins / 5);
}

}  // namespace
}  // namespace tumblix::test
