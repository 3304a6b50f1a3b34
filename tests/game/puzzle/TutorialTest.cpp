/*
 * Checks the arrow's end offsets, then plays the starter tutorial on a real board from its opening
 * to its completion. The fixture registers an event recorder and empties the stored tutorial list
 * before a level starts, so the opening and its event can be observed. Drags pass through the
 * overlay to the board; a poll notices the finished move and the step changes after a delay, so
 * tests let time pass after each move. Completion is recorded in CommonData and keeps level 1 from
 * opening the overlay again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/TutorialStarter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/ArrowUI.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TutorialUI.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

struct ArrowCase {
    Direction direction;
    engine::Vec3 offset;  // for distance 30
};

TEST(ArrowUI, EndPositionForEachDirection) {
    // Diagonals travel the full distance on both axes: with 30 the end is (30, 30), about 42.4
    // away, not a point on a circle of radius 30. The last row casts a number and expects no
    // movement at all.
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

// Records event names for the tests to compare as a whole list, in the order they were sent.
class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Events about other things are left out, and the tests can compare the list
        // exactly.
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
        // Registered before a test starts a level, so the tutorial's start event is caught.
        LogManager::AddLogger(events);
        Common().tutorialInfoList.clear();
    }

    CommonData& Common() { return *DataManager::Instance()->GetData<CommonData>(); }

    // Piles are listed from the bottom, so a 10 tops tube 1 and a 15 tops tube 2. The tutorial's
    // moves are 1 to 3, which uncovers the three 15s, then 2 to 1, which fills tube 1 with four
    // alike.
    void StartLevelOne() { StartLevel(MakeLevel(1, 4, {{15, 15, 15, 10}, {10, 10, 10, 15}}, 4)); }

    // Searched for on each call, because a level reload replaces the overlay and completion
    // removes it; a kept pointer would go stale. Null means that no overlay exists.
    TutorialUI* Tutorial() { return engine::FindObjectOfType<TutorialUI>(); }

    // False also when the overlay or the step object is missing, so a false result alone doesn't
    // show that the tutorial is open. Tests assert Tutorial() separately where that matters.
    bool StepShown(const char* name) {
        TutorialUI* tutorial = Tutorial();
        engine::SceneObject* step = tutorial ? tutorial->gameObject()->FindChild(name) : nullptr;
        return step && step->activeSelf();
    }

    /// A drag through the overlay, then time for the poll and the step delay.
    void MoveAndSettle(int from, int to) {
        Drag(from, to);
        // A move made just after a poll waits almost a whole interval to be noticed, and the step
        // delay starts after that, so the two times are added.
        AdvanceSeconds(TutorialUI::kStepDelay + GameController::kPollInterval);
    }

    // The pointers of a step stand over the tubes of its move: the hand just above the mouth of the
    // tube to take from, the arrow above the one to drop on.
    void ExpectPointersOver(engine::SceneObject* step, int from, int to) {
        // A failed assert leaves this helper but not the test that called it.
        ASSERT_NE(step, nullptr);
        const std::pair<const char*, int> pointers[] = {{"PickHand", from}, {"DropArrow", to}};
        for (const auto& [name, id] : pointers) {
            SCOPED_TRACE(name);
            engine::SceneObject* pointer = step->FindChild(name);
            ASSERT_NE(pointer, nullptr);
            // World rectangles let a pointer in the overlay be compared with a tube on the board,
            // though they have different parents.
            const engine::Rect p = engine::RectTransform(pointer).WorldRect();
            const engine::Rect t = engine::RectTransform(tube(id).gameObject()).WorldRect();
            for (int other = 1; other <= 4; ++other) {
                const engine::Rect o = engine::RectTransform(tube(other).gameObject()).WorldRect();
                // A pointer must be within a quarter of a tube's width of its own tube's centre
                // and more than half a width from each other one, so standing between two tubes
                // fails.
                const float offCentre = std::abs(p.center().x - o.center().x);
                if (other == id) {
                    EXPECT_LT(offCentre, t.width * 0.25f) << "not over tube " << id;
                } else {
                    EXPECT_GT(offCentre, o.width * 0.5f) << "over tube " << other << ", not " << id;
                }
            }
            // One unit of overlap is tolerated. With a tube top at 500 and a pointer 80 high, the
            // pointer's lower edge may lie from 499 up to just under 660.
            EXPECT_GE(p.yMin(), t.yMax() - 1.0f) << "inside tube " << id;
            EXPECT_LT(p.yMin() - t.yMax(), p.height * 2.0f) << "far above tube " << id;
        }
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
    // The whole list is compared after a further second, so a start event sent again by a later
    // frame would fail here.
    EXPECT_EQ(events->names, std::vector<std::string>{"TutorialStarted_Starter"});
}

// A phone turned during the tutorial, and back: the card stays on the screen and the pointers
// move with the tubes, in every window of the turn.
TEST_F(TutorialTest, ThePointersFollowTheTubesWhenThePhoneTurns) {
    const std::pair<int, int> windows[] = {{390, 844}, {844, 390}, {390, 844}, {1280, 720}};
    // Set before the level starts, so the board is first laid out in the portrait window and each
    // later size is a real change.
    engine::Screen::SetSize(windows[0].first, windows[0].second);
    StartLevelOne();
    AdvanceSeconds(1.0);
    ASSERT_NE(Tutorial(), nullptr);
    engine::SceneObject* root = Tutorial()->gameObject();
    for (const auto& [width, height] : windows) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        engine::Screen::SetSize(width, height);
        // Two frames are all the layout gets after a resize; by then the pointers must have caught
        // up with the moved tubes.
        Tick();
        Tick();
        ExpectPointersOver(root->FindChild(TutorialStarter::kStep1), 1, 3);
        // Step two is still hidden, but its pointers must follow the tubes too, or they would be
        // out of place when the first move shows it.
        ExpectPointersOver(root->FindChild(TutorialStarter::kStep2), 2, 1);
        const engine::Rect screen = engine::Camera::MainViewport().WorldRect();
        const engine::Rect card =
            engine::RectTransform(root->FindChild(TutorialStarter::kStep1)->FindChild("Card"))
                .WorldRect();
        EXPECT_GE(card.xMin(), screen.xMin());
        EXPECT_LE(card.xMax(), screen.xMax());
        EXPECT_GE(card.yMin(), engine::RectTransform(tube(1).gameObject()).WorldRect().yMax())
            << "the card covers the tubes";
    }
    // The first move still opens step two where the window now is.
    MoveAndSettle(1, 3);
    EXPECT_TRUE(StepShown(TutorialStarter::kStep2));
}

TEST_F(TutorialTest, TheFirstMoveShowsStepTwoAndTheSecondClosesAndCompletes) {
    StartLevelOne();
    AdvanceSeconds(0.5);
    MoveAndSettle(1, 3);
    EXPECT_EQ(Contents(3), std::vector<std::int32_t>{10});  // the drag went through the overlay
    ASSERT_NE(Tutorial(), nullptr);
    // Steps count from 0, so 1 is the second step.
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
    // Time runs on with the ball still in hand: a lifted ball is not a finished move, so the step
    // stays at 0.
    AdvanceSeconds(1.0);
    EXPECT_EQ(Tutorial()->step(), 0);
    Release();  // back onto its own tube: refused
    AdvanceSeconds(0.5);
    EXPECT_EQ(Tutorial()->step(), 0);

    MoveAndSettle(1, 3);
    ASSERT_EQ(Tutorial()->step(), 1);
    // The undo restores the board to how it stood before the first move, yet the tutorial stays on
    // step two.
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
    // Only finishing the last step records completion, so a player who leaves after the first move
    // gets the tutorial again from step 0.
    EXPECT_FALSE(Common().IsTutorialCompleted(TutorialType::Starter));
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->step(), 0);
}

TEST_F(TutorialTest, OtherLevelsNeverOpenIt) {
    // The tubes are those of level 1 and no completion is stored, so neither the layout nor an
    // earlier finish explains why the overlay stays away.
    StartLevel(MakeLevel(2, 4, {{15, 15, 15, 10}, {10, 10, 10, 15}}));
    AdvanceSeconds(0.5);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(events->names.empty());
}

}  // namespace
}  // namespace tumblix::test
