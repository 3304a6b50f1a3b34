// A won attempt counts for the achievements with its stars and whether an undo was made.

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/Prefs.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/GameState.h"
#include "game/rewards/AchievementHelper.h"
#include "game/rewards/AchievementManager.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

class WinAchievementsTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        AchievementManager* manager = AchievementManager::Instance();
        manager->achievementHelper = std::make_shared<AchievementHelper>();
        Tick();
        ASSERT_TRUE(manager->IsReady());
    }
    // Three of one kind over one of another, twice, and two empty tubes: won in three moves.
    void Start(std::int32_t starMoveTarget) {
        StartLevel(MakeLevel(1, 4, {{0, 0, 0, 1}, {1, 1, 1, 0}}, starMoveTarget));
    }
    void Win() {
        Drag(1, 3);
        Drag(2, 1);
        Drag(3, 2);
        ASSERT_GE(SecondsUntil([&] { return controller().gameState == GameState::Completed; }),
                  0.0);
    }
    const ActiveTask& Task(int id) { return *AchievementManager::Instance()->GetActiveTask(id); }
};

TEST_F(WinAchievementsTest, AWinWithoutUndoInThreeStarsCountsForAllThree) {
    Start(3);
    Win();
    EXPECT_EQ(Task(1).currentValue, 1) << "wins";
    EXPECT_EQ(Task(2).currentValue, 1) << "three-star wins";
    EXPECT_TRUE(Task(3).isCompleted) << "a win without undo";
    EXPECT_TRUE(engine::Prefs::HasKey(AchievementManager::kStoreKey)) << "saved with the win";
}

TEST_F(WinAchievementsTest, AnUndoKeepsTheWinFromTheNoUndoTask) {
    Start(3);
    Drag(1, 4);
    AdvanceSeconds(0.3);
    ASSERT_TRUE(controller().UndoLastMove());
    AdvanceSeconds(0.3);
    Win();
    EXPECT_EQ(Task(1).currentValue, 1);
    EXPECT_FALSE(Task(3).isCompleted);
}

TEST_F(WinAchievementsTest, AWinBelowThreeStarsIsNotAThreeStarWin) {
    Start(0);  // three moves against a target of none: two stars
    Win();
    EXPECT_EQ(Task(1).currentValue, 1);
    EXPECT_EQ(Task(2).currentValue, 0);
    EXPECT_TRUE(Task(3).isCompleted);
}

}  // namespace
}  // namespace tumblix::test
