/*
 * Plays drags on a running board and checks what they do to the balls, the game state and the tube
 * highlights. Beginning a drag lifts the tube's top ball out of its slot's place in the scene, and
 * the release either makes a move or puts the ball back. Who holds the ball changes at the
 * release, while its flight into the slot needs frames to pass, so it matters whether a check
 * stands before or after time is advanced. The tests share one starting board, and the won-board
 * test replaces it with its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/DragController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// One frame at 60 per second, the slack given to a wait that may end between two frames.
constexpr double kFrame = 1.0 / 60.0;

/// Every gesture here goes through the event system: presses, moves and releases in screen
/// pixels, as the window or a script delivers them.
class DragDropTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Tube 1 [0 1], tube 2 full [2 3 2 3], tube 3 [3], tube 4 empty.
        StartLevel(MakeLevel(1, 4, {{0, 1}, {2, 3, 2, 3}, {3}}));
        AdvanceSeconds(1.0);  // entrance animation over
    }

    // Gives null for a tube without balls. The object stays the same when its ball changes tubes,
    // so a test can fetch it before a drag and follow it afterwards.
    engine::SceneObject* TopBall(std::int32_t tubeId) {
        TubeSlotController* slot = tube(tubeId).GetTopFilledSlot();
        return slot ? slot->ball->gameObject() : nullptr;
    }

    /// A point of the window between the tubes, below the board.
    static engine::Vec2 NowherePoint() { return WindowPoint(0.5f, 0.08f); }
};

TEST_F(DragDropTest, ADropOnAnotherTubeWithRoomIsAMoveOfAnyKind) {
    engine::SceneObject* ball = TopBall(1);  // kind 1 onto a tube topped by kind 3
    Drag(1, 3);
    EXPECT_EQ(controller().gameState, GameState::Moved);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{3, 1}));
    // Tube 3 held one ball, so the new one takes slot index 1. It becomes the slot's child at the
    // release, before it has flown there.
    EXPECT_EQ(ball->parent(), tube(3).tubeSlotList[1]->gameObject());
    EXPECT_FALSE(tube(1).IsSelected());
    EXPECT_FALSE(tube(3).glowEffect->activeSelf());
    ASSERT_EQ(controller().lastMoveList.size(), 1u);
    // The history names the ball by its number from the level's lists and the tubes by their ids,
    // which count from 1.
    EXPECT_EQ(controller().lastMoveList[0].ballId, 1);
    EXPECT_EQ(controller().lastMoveList[0].sourceTube, 1);
    EXPECT_EQ(controller().lastMoveList[0].targetTube, 3);
    // The ball flies into its slot within a quarter second.
    EXPECT_TRUE(AdvanceUntil([&] { return ball->localPosition() == Constants::VECTOR3_ZERO; },
                             0.25 + kFrame));
    AdvanceSeconds(0.3);
    // The landing must not count the move a second time.
    EXPECT_EQ(controller().moveCount, 1);
}

TEST_F(DragDropTest, TheLiftedBallFollowsThePointerAboveEveryTube) {
    engine::SceneObject* ball = TopBall(1);
    PressAndBeginDrag(1);
    EXPECT_EQ(controller().gameState, GameState::Selected);
    EXPECT_EQ(controller().selectedTube.get(), &tube(1));
    EXPECT_EQ(tube(1).selectedBall.get(), ball);
    // Hung under the canvas as its last child: drawn above every tube. Its slot still holds it.
    engine::SceneObject* canvas = engine::Canvas::Default()->gameObject();
    EXPECT_EQ(ball->parent(), canvas);
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), ball);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));

    const engine::Vec2 point = WindowPoint(0.3f, 0.4f);
    MovePointer(point);
    // The ball hangs above the pointer by a twentieth of the screen height, so that on a screen
    // 960 pixels high it is 48 pixels higher. The offset is added in screen pixels, before the
    // conversion to world space.
    const engine::Vec3 expected = engine::Camera::main()->ScreenToWorldPoint(
        {point.x, point.y + static_cast<float>(engine::Screen::height()) * 0.05f, 0.0f});
    EXPECT_NEAR(ball->position().x, expected.x, 0.01f);
    EXPECT_NEAR(ball->position().y, expected.y, 0.01f);
    EXPECT_EQ(ball->GetComponent<BallController>(), tube(1).tubeSlotList[1]->ball.get());
}

TEST_F(DragDropTest, ABallDraggedOnWhileItStillFliesInStaysAtTheFinger) {
    Drag(1, 3);
    engine::SceneObject* ball = TopBall(3);
    // If the ball had already landed, the rest would pass without testing the overlap of flight
    // and drag, so the test stops here in that case.
    ASSERT_NE(ball->localPosition(), Constants::VECTOR3_ZERO);  // still on its way in
    PressAndBeginDrag(3);
    const engine::Vec2 point = WindowPoint(0.7f, 0.25f);
    MovePointer(point);
    AdvanceSeconds(0.3);  // longer than the move into the slot would have taken
    const engine::Vec3 expected = engine::Camera::main()->ScreenToWorldPoint(
        {point.x, point.y + static_cast<float>(engine::Screen::height()) * 0.05f, 0.0f});
    // A flight left running would have pulled the ball away from the pointer and into its slot by
    // now.
    EXPECT_NEAR(ball->position().x, expected.x, 0.01f);
    EXPECT_NEAR(ball->position().y, expected.y, 0.01f);
    Release();
    EXPECT_EQ(ball->parent(), tube(3).tubeSlotList[1]->gameObject());
}

TEST_F(DragDropTest, ADropOnTheSameTubePutsTheBallBackAndCountsNothing) {
    engine::SceneObject* ball = TopBall(1);
    Drag(1, 1);
    // A drop that makes no move leaves the state at Selected; it does not fall back to Idle.
    EXPECT_EQ(controller().gameState, GameState::Selected);
    EXPECT_EQ(ball->parent(), tube(1).tubeSlotList[1]->gameObject());
    // No time has been advanced since the drop, so the way back has to be a jump and not a flight.
    EXPECT_EQ(ball->localPosition(), Constants::VECTOR3_ZERO);
    AdvanceSeconds(0.6);
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_TRUE(controller().lastMoveList.empty());
}

TEST_F(DragDropTest, ADropOnAFullTubeIsRefusedAndItsHighlightGoesWithThePointer) {
    engine::SceneObject* ball = TopBall(1);
    PressAndBeginDrag(1);
    MovePointer(TubeScreenPoint(2));
    // The highlight shows on a full tube too, so it is no promise that a drop there will be
    // accepted.
    EXPECT_TRUE(tube(2).glowEffect->activeSelf());
    Release();
    EXPECT_EQ(ball->parent(), tube(1).tubeSlotList[1]->gameObject());
    EXPECT_EQ(ball->localPosition(), Constants::VECTOR3_ZERO);
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{2, 3, 2, 3}));
    EXPECT_EQ(controller().gameState, GameState::Selected);
    EXPECT_TRUE(tube(1).IsSelected());  // until the next drag or move
    // The mouse still hovers the full tube; leaving it takes the highlight away.
    MovePointer(NowherePoint());
    EXPECT_FALSE(tube(2).glowEffect->activeSelf());
    AdvanceSeconds(0.6);
    EXPECT_EQ(controller().moveCount, 0);
}

TEST_F(DragDropTest, HoveringTheDraggedTubeItselfShowsNoHighlight) {
    PressAndBeginDrag(3);
    MovePointer(TubeScreenPoint(3) + engine::Vec2{0.0f, 20.0f});
    EXPECT_FALSE(tube(3).glowEffect->activeSelf());
    // Hovering another tube in the same drag does light it up. This shows that the earlier check
    // did not pass merely because hovering went unnoticed.
    MovePointer(TubeScreenPoint(4));
    EXPECT_TRUE(tube(4).glowEffect->activeSelf());
    MovePointer(NowherePoint());
    EXPECT_FALSE(tube(4).glowEffect->activeSelf());
    Release();
}

TEST_F(DragDropTest, ADragFromAnEmptyTubeMovesNothing) {
    DragTo(4, TubeScreenPoint(3));
    // An empty tube has no ball to lift, so the drag selects nothing and the release over tube 3
    // has nothing to drop.
    EXPECT_EQ(controller().gameState, GameState::Idle);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(tube(4).IsEmpty());
    EXPECT_FALSE(tube(4).IsSelected());
    EXPECT_TRUE(controller().lastMoveList.empty());
}

TEST_F(DragDropTest, ReleasingBetweenTubesSnapsTheBallBackAtOnce) {
    engine::SceneObject* ball = TopBall(3);
    DragTo(3, NowherePoint());
    // Tube 3 holds a single ball, whose home is slot index 0.
    EXPECT_EQ(ball->parent(), tube(3).tubeSlotList[0]->gameObject());
    EXPECT_EQ(ball->localPosition(), Constants::VECTOR3_ZERO);
    EXPECT_EQ(controller().gameState, GameState::Selected);
    EXPECT_TRUE(controller().lastMoveList.empty());
}

TEST_F(DragDropTest, TheNextDragAfterARefusedDropStillMoves) {
    Drag(1, 2);  // refused: tube 2 is full
    // The refused drop leaves tube 1 selected, so this drag has to replace that selection.
    // Otherwise ball 1 could be the one that travels to tube 4.
    Drag(3, 4);
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
    AdvanceSeconds(0.3);
    EXPECT_EQ(controller().moveCount, 1);
}

TEST_F(DragDropTest, SevenQuickDragsAreSevenMoves) {
    // Back and forth between tubes 1 and 4, each drag begun right after the last drop.
    for (int i = 0; i < 7; ++i) {
        // Even turns go out and odd turns come back. The seventh turn, i = 6, goes out, which
        // leaves ball 1 in tube 4.
        if (i % 2 == 0)
            Drag(1, 4);
        else
            Drag(4, 1);
    }
    // Checked before time is advanced and again after it, so a move counted late or twice would
    // show.
    EXPECT_EQ(controller().moveCount, 7);
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{1}));
    AdvanceSeconds(1.0);
    EXPECT_EQ(controller().moveCount, 7);
}

TEST_F(DragDropTest, ADragOnTheWonBoardMovesNothing) {
    StartLevel(MakeLevel(2, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    AdvanceSeconds(1.0);
    // The fourth 0 fills tube 1, and since tube 2 is already full of one kind, this drop wins.
    Drag(3, 1);
    ASSERT_EQ(controller().gameState, GameState::Completed);
    engine::SceneObject* ball = TopBall(1);
    // Tube 3 is empty and has room, so on an unfinished board this drag would be an ordinary move.
    // Only the Completed state stands against it.
    Drag(1, 3);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(tube(3).IsEmpty());
    EXPECT_FALSE(tube(1).IsSelected());
    EXPECT_EQ(ball->parent(), tube(1).tubeSlotList[3]->gameObject());
    EXPECT_EQ(controller().moveCount, 1);
}

}  // namespace
}  // namespace tumblix::test
