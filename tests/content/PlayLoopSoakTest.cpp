/*
 * Plays 500 levels in a row and checks that the live objects, the pools and the pop-up lists are
 * no larger or smaller than after the first win. Each round wins a level, which yields the
 * completion pop-up, and then goes on to the next level through that pop-up. Snapshots are taken
 * while the pop-up is still open, so they compare the same moment of a round. A leak of a single
 * object per win would show at the first comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/Pools.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/rewards/BonusManager.h"
#include "tests/content/PopUpWinFixture.h"

namespace tumblix::test {
namespace {

/// Win after win through the real pop-ups: nothing may pile up.
class PlayLoopSoakTest : public PopUpWinFixture {
  protected:
    struct Snapshot {
        std::size_t objects;
        std::map<std::string, int> poolSizes;
        std::size_t idlePopUps;
        std::size_t activePopUps;
        bool operator==(const Snapshot&) const = default;
    };

    Snapshot Take() const {
        Snapshot s{engine::Engine::Current()->ObjectCount(),
                   {},
                   PopUpManager::Instance()->IdleCount(),
                   PopUpManager::Instance()->activePopUps.size()};
        for (const std::string& name : engine::Pools::Names())
            s.poolSizes[name] = engine::Pools::Size(name);
        return s;
    }
};

TEST_F(PlayLoopSoakTest, FiveHundredWinsLeaveObjectsPoolsAndPopUpsAsAfterTheFirst) {
    constexpr std::int32_t kWins = 500;
    std::vector<LevelInfo> levels;
    // One level more than there are wins, so the last Next() still has a level to open. All share
    // one layout, so a difference between snapshots cannot come from the level.
    for (std::int32_t id = 1; id <= kWins + 1; ++id)
        levels.push_back(MakeLevel(id, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {{0, 3, 1}}));
    SetLevels(std::move(levels));
    StartLevel(1);

    LevelCompletedPopUp* popUp = WinOnce();
    ASSERT_NE(popUp, nullptr);
    const Snapshot afterFirst = Take();
    Next(popUp);
    for (std::int32_t win = 2; win <= kWins; ++win) {
        popUp = WinOnce();
        ASSERT_NE(popUp, nullptr) << "win " << win;
        // Compares after wins 100, 200 and so on; the second condition keeps the final win covered
        // if kWins is no multiple of 100.
        if (win % 100 == 0 || win == kWins) {
            const Snapshot now = Take();
            EXPECT_EQ(now.objects, afterFirst.objects) << "win " << win;
            EXPECT_EQ(now.poolSizes, afterFirst.poolSizes) << "win " << win;
            EXPECT_EQ(now.idlePopUps, afterFirst.idlePopUps) << "win " << win;
            EXPECT_EQ(now.activePopUps, afterFirst.activePopUps) << "win " << win;
        }
        Next(popUp);
    }
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), kWins + 1);
    EXPECT_EQ(LevelManager::Instance()->GetTotalPlayCount(), kWins);
    // One bonus per eight wins, rounded down: 500 / 8 gives 62, with four wins left over.
    EXPECT_EQ(BonusManager::Instance()->bonusData->bonusId, kWins / 8);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, kWins + 1);
}

}  // namespace
}  // namespace tumblix::test
