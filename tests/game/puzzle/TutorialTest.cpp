#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/TutorialStarter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/ArrowUI.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TutorialUI.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

struct ArrowCase {
    Direction direction;
    engine::Vec3 offset;  // for distance 30
};

TEST(ArrowUI, EndPositionForEachDirection) {
    const ArrowCase cases[] = {
        {Direction::Up, {0, 30, 0}},
        {Direction::Down, {0, -30, 0}},
        {Direction::Left, {-30, 0, 0}},
        {Direction::Right, {30, 0, 0}},
        {Direction::UpRight, {30, 30, 0}},
        {Direction::UpLeft, {-30, 30, 0}},
        {Direction::DownRight, {30, -30, 0}},
        {Direction::DownLeft, {-30, -30, 0}},
        {static_cast<Direction>(8), {0, 0, 0}},
    };
    ArrowUI arrow;
    arrow.distance = 30;
    for (const ArrowCase& c : cases) {
        arrow.direction = c.direction;
        const engine::Vec3 got = arrow.GetEndPosition();
        EXPECT_EQ(got.x, c.offset.x) << static_cast<int>(c.direction);
        EXPECT_EQ(got.y, c.offset.y) << static_cast<int>(c.direction);
        EXPECT_EQ(got.z, 0.0f);
    }
}

class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        if (eventName.rfind("Tutorial", 0) == 0) names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

/// Level 1 as shipped (tube 1: three bells over a mushroom, tube 2 the other way round) on a
/// player who has not finished the tutorial.
class TutorialTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LogManager::AddLogger(events);
        Common().tutorialInfoList.clear();
    }

    CommonData& Common() { return *DataManager::Instance()->GetData<CommonData>(); }

    void StartLevelOne() { StartLevel(MakeLevel(1, 4, {{15, 15, 15, 10}, {10, 10, 10, 15}}, 4)); }

    TutorialUI* Tutorial() { return engine::FindObjectOfType<TutorialUI>(); }

    bool StepShown(const char* name) {
        TutorialUI* tutorial = Tutorial();
        engine::SceneObject* step = tutorial ? tutorial->gameObject()->FindChild(name) : nullptr;
        return step && step->activeSelf();
    }

    /// A drag through the overlay, then time for the poll and the step delay.
    void MoveAndSettle(int from, int to) {
        Drag(from, to);
        AdvanceSeconds(TutorialUI::kStepDelay + GameController::kPollInterval);
    }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
};

TEST_F(TutorialTest, OpensOnLevelOneWithStepOneAndSendsTheStartOnce) {
    StartLevelOne();
    Tick();
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(controller().isTutorialActive);
    EXPECT_TRUE(StepShown(TutorialStarter::kStep1));
    EXPECT_FALSE(StepShown(TutorialStarter::kStep2));
    AdvanceSeconds(1.0);
    EXPECT_EQ(events->names, std::vector<std::string>{"TutorialStarted_Starter"});
}

TEST_F(TutorialTest, TheFirstMoveShowsStepTwoAndTheSecondClosesAndCompletes) {
    StartLevelOne();
    AdvanceSeconds(0.5);
    MoveAndSettle(1, 3);
    EXPECT_EQ(Contents(3), std::vector<std::int32_t>{10});  // the drag went through the overlay
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->step(), 1);
    EXPECT_FALSE(StepShown(TutorialStarter::kStep1));
    EXPECT_TRUE(StepShown(TutorialStarter::kStep2));
    EXPECT_FALSE(Common().IsTutorialCompleted(TutorialType::Starter));

    MoveAndSettle(2, 1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(Common().IsTutorialCompleted(TutorialType::Starter));
    EXPECT_EQ(events->names,
              (std::vector<std::string>{"TutorialStarted_Starter", "TutorialFinished_Starter"}));

    // Level 1 again: no tutorial.
    StartLevelOne();
    AdvanceSeconds(0.5);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(controller().isTutorialActive);
}

TEST_F(TutorialTest, AnUnfinishedDragAndAnUndoDoNotAdvanceIt) {
    StartLevelOne();
    AdvanceSeconds(0.5);
    PressAndBeginDrag(1);
    AdvanceSeconds(1.0);
    EXPECT_EQ(Tutorial()->step(), 0);
    Release();  // back onto its own tube: refused
    AdvanceSeconds(0.5);
    EXPECT_EQ(Tutorial()->step(), 0);

    MoveAndSettle(1, 3);
    ASSERT_EQ(Tutorial()->step(), 1);
    ASSERT_TRUE(controller().UndoLastMove());
    AdvanceSeconds(1.0);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->step(), 1);
}

TEST_F(TutorialTest, LeavingTheLevelBeforeTheEndLeavesItUncompleted) {
    StartLevelOne();
    AdvanceSeconds(0.5);
    MoveAndSettle(1, 3);
    StartLevelOne();  // the scene reloads: the overlay goes with it
    AdvanceSeconds(0.5);
    EXPECT_FALSE(Common().IsTutorialCompleted(TutorialType::Starter));
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->step(), 0);
}

TEST_F(TutorialTest, OtherLevelsNeverOpenIt) {
    StartLevel(MakeLevel(2, 4, {{15, 15, 15, 10}, {10, 10, 10, 15}}));
    AdvanceSeconds(0.5);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(events->names.empty());
}

}  // namespace
}  // namespace tumblix::test
