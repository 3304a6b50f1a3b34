/*
 * Drives a four-tube board with pointer taps and drags, then reads the outcome from the
 * controller, the tube contents and the ball objects. A first tap lifts a tube's top ball and
 * leaves it pending; the next tap turns the lift into a move or puts the ball back. A drag makes
 * the same kind of move in one gesture, so both end in the same move list and count. SetUp deals
 * the layout, and the last test replaces it with one that can complete a tube.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rules/MoveInfo.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

/// Taps and forgiving drops, through the event system as the window delivers them.
class TapControlsTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Tube 1 [0 1], tube 2 full [2 3 2 3], tube 3 [3], tube 4 empty.
        StartLevel(MakeLevel(1, 4, {{0, 1}, {2, 3, 2, 3}, {3}}));
        // The test bodies start a second into the level. The shake test depends on this, because
        // it takes tube 2's resting position from the board as it stands here.
        AdvanceSeconds(1.0);
    }

    // Gives null for an empty tube. Tests call it before the first tap and keep the pointer, since
    // a lift changes the ball's parent and a move changes its tube.
    engine::SceneObject* TopBall(std::int32_t tubeId) {
        TubeSlotController* slot = tube(tubeId).GetTopFilledSlot();
        return slot ? slot->ball->gameObject() : nullptr;
    }

    /// The ball sits at rest in slot `slot` of tube `tubeId`.
    void ExpectInSlot(engine::SceneObject* ball, std::int32_t tubeId, std::size_t slot) {
        // Slots count from 0 at the bottom, so the 1 in [0 1] sits in slot 1. Both checks are
        // needed: the parent names the slot, and a zero local position says the ball has arrived
        // there.
        EXPECT_EQ(ball->parent(), tube(tubeId).tubeSlotList[slot]->gameObject());
        EXPECT_EQ(ball->localPosition(), Constants::VECTOR3_ZERO);
    }

    /// A screen point straight above a tube's centre, `fraction` of the way from its centre to
    /// the top of the window.
    engine::Vec2 AboveTube(std::int32_t tubeId, float fraction) {
        // Screen y grows upwards here. With a centre at y 300 and the window's top at 800, a
        // fraction of 0.5 gives y 550 at the same x.
        const engine::Vec2 centre = TubeScreenPoint(tubeId);
        const float top = WindowPoint(0.0f, 1.0f).y;
        return {centre.x, centre.y + (top - centre.y) * fraction};
    }

    // Low in the window, at 8% of its height. A miss can't be aimed above a tube, because a tap in
    // the column over a tube counts as a tap on it.
    static engine::Vec2 NowherePoint() { return WindowPoint(0.5f, 0.08f); }
};

TEST_F(TapControlsTest, ATapLiftsTheTopBallAndASecondTapOnAnotherTubeMovesIt) {
    engine::SceneObject* ball = TopBall(1);
    Tap(1);
    EXPECT_EQ(controller().gameState, GameState::Selected);
    EXPECT_EQ(controller().selectedTube.get(), &tube(1));
    EXPECT_EQ(tube(1).selectedBall.get(), ball);
    // While lifted, the ball hangs from the default canvas instead of its slot, which is why its
    // height is compared with the tube's in world positions below.
    EXPECT_EQ(ball->parent(), engine::Canvas::Default()->gameObject());
    AdvanceSeconds(0.2);
    EXPECT_GT(ball->position().y, tube(1).gameObject()->position().y);  // above its tube
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));          // still in the rules

    Tap(3);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{3, 1}));
    ASSERT_EQ(controller().lastMoveList.size(), 1u);
    EXPECT_EQ(controller().lastMoveList[0].sourceTube, 1);
    EXPECT_EQ(controller().lastMoveList[0].targetTube, 3);
    EXPECT_EQ(controller().moveCount, 1);
    // A move ends the pending lift. If it stayed set, the next tap would be taken for another
    // drop.
    EXPECT_FALSE(controller().tapLiftedTube);
    AdvanceSeconds(0.5);
    // Tube 3 held one ball in slot 0, so the arriving ball rests in slot 1.
    ExpectInSlot(ball, 3, 1);
}

TEST_F(TapControlsTest, TheSameTubeOutsideOrAFullTubePutTheBallBackAndCountNothing) {
    struct Case {
        const char* what;
        bool onTube;
        std::int32_t secondTube;
    };
    // secondTube is read only when onTube is true; the 0 in the outside case is a filler.
    const Case cases[] = {
        {"the same tube", true, 1}, {"outside every tube", false, 0}, {"a full tube", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three cases share one board. Each must leave tube 1 as it found it, or the next case
        // would lift a different ball and the move count would no longer be zero.
        engine::SceneObject* ball = TopBall(1);
        Tap(1);
        AdvanceSeconds(0.2);
        if (c.onTube)
            Tap(c.secondTube);
        else
            TapAt(NowherePoint());
        // No time is advanced after the second tap: the ball is already back in its slot when the
        // tap helper returns. The checks after the wait show that nothing is counted later either.
        ExpectInSlot(ball, 1, 1);
        EXPECT_FALSE(controller().tapLiftedTube);
        AdvanceSeconds(0.4);
        EXPECT_EQ(controller().moveCount, 0);
        EXPECT_TRUE(controller().lastMoveList.empty());
        EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{2, 3, 2, 3}));
    }
}

TEST_F(TapControlsTest, AFullTubeShakesInPlaceWhenItRefusesABall) {
    const engine::Vec3 rest = tube(2).gameObject()->localPosition();
    for (const bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tap" : "drag");
        if (byTap) {
            // The refused ball goes back to tube 1, so the drag pass starts from the same board as
            // the tap pass.
            Tap(1);
            Tap(2);
        } else {
            Drag(1, 2);
        }
        bool moved = false;
        // The predicate returns false each time, so the full shake duration runs and the lambda
        // serves only to sample the position. `moved` latches, because a shaking tube may be back
        // at its rest position in a later sample.
        AdvanceUntil(
            [&] {
                moved = moved || tube(2).gameObject()->localPosition() != rest;
                return false;
            },
            GameController::kRefusedShakeDuration);
        EXPECT_TRUE(moved);
        // Steps past the end of the shake. The comparison is exact, so the tube has to return to
        // the very position it had; a small drift left by the first pass would show here.
        AdvanceSeconds(0.1);
        EXPECT_EQ(tube(2).gameObject()->localPosition(), rest);
    }
}

TEST_F(TapControlsTest, ATapOnAnEmptyTubeLiftsNothing) {
    Tap(4);
    // With no ball to lift, the tap must leave nothing pending, or the following tap would count
    // as a drop.
    EXPECT_EQ(controller().gameState, GameState::Idle);
    EXPECT_FALSE(controller().tapLiftedTube);
    EXPECT_FALSE(tube(4).IsSelected());
}

TEST_F(TapControlsTest, TapsAndDragsMixInOneAttemptAsTheSameMoves) {
    // Tubes 1, 3 and 4 start as [0 1], [3] and []. The four moves give [0] [3] [1], then [0 1] [3]
    // [], then [0 1] [] [3], and last [0] [1] [3].
    Tap(1);
    Tap(4);      // 1 -> 4 by taps
    Drag(4, 1);  // back by a drag
    Tap(3);
    Tap(4);      // 3 -> 4 by taps
    Drag(1, 3);  // 1 -> 3 by a drag
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {1, 4}, {4, 1}, {3, 4}, {1, 3}};
    // Asserts rather than expects, because the loop indexes the move list up to the expected size.
    ASSERT_EQ(controller().lastMoveList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(controller().lastMoveList[i].sourceTube, expected[i].first);
        EXPECT_EQ(controller().lastMoveList[i].targetTube, expected[i].second);
    }
    EXPECT_EQ(controller().moveCount, 4);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(controller().UndoLastMove());
    // An undo lowers the move count as well as returning the ball to tube 1.
    EXPECT_EQ(controller().moveCount, 3);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(TapControlsTest, ADragFromAnotherTubePutsATapLiftedBallBackFirst) {
    engine::SceneObject* lifted = TopBall(1);
    Tap(1);
    Drag(3, 4);
    ExpectInSlot(lifted, 1, 1);
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{3}));
    // Putting the tap-lifted ball back is not a move, so only the drag from 3 to 4 is counted.
    EXPECT_EQ(controller().moveCount, 1);
    // The next tap starts afresh: it lifts rather than drops.
    Tap(1);
    EXPECT_EQ(controller().tapLiftedTube.get(), &tube(1));
}

TEST_F(TapControlsTest, ATapInATubesColumnAboveItCountsAsATapOnIt) {
    Tap(3);
    TapAt(AboveTube(4, 0.5f));
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(controller().moveCount, 1);
}

TEST_F(TapControlsTest, ADragReleasedHighInAColumnOrInAGapGoesToTheChosenTube) {
    // High above tube 4: its column. The highlight shows the choice before the release.
    PressAndBeginDrag(3);
    MovePointer(AboveTube(4, 0.5f));
    EXPECT_TRUE(tube(4).glowEffect->activeSelf());
    EXPECT_FALSE(tube(3).glowEffect->activeSelf());
    Release();
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{3}));
    EXPECT_FALSE(tube(4).glowEffect->activeSelf());

    // In the gap between tubes 3 and 4, a little nearer tube 3.
    const engine::Vec2 three = TubeScreenPoint(3);
    const engine::Vec2 four = TubeScreenPoint(4);
    // At 45% of the way from tube 3 to tube 4, the point is nearer tube 3. The drag starts on tube
    // 4, so the ball must not simply fall back to its source.
    const engine::Vec2 gap{three.x + (four.x - three.x) * 0.45f, three.y};
    PressAndBeginDrag(4);
    MovePointer(gap);
    EXPECT_TRUE(tube(3).glowEffect->activeSelf());
    Release();
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(tube(4).IsEmpty());
    EXPECT_EQ(controller().moveCount, 2);
}

}  // namespace
}  // namespace tumblix::test

namespace tumblix::test {
namespace {

TEST_F(TapControlsTest, ACompletedTubeWearsItsCapWhileItStaysComplete) {
    // Tubes 1 and 2 hold three alike out of four, so no cap shows at first. Moving tube 3's single
    // 0 onto tube 1 completes it and leaves tube 3 empty; the undo opens tube 1 again.
    StartLevel(MakeLevel(2, 4, {{0, 0, 0}, {1, 1, 1}, {0}, {1}}));
    AdvanceSeconds(1.0);
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_FALSE(tube(id).capEffect->activeSelf()) << id;
    Tap(3);
    Tap(1);
    EXPECT_TRUE(tube(1).capEffect->activeSelf());
    EXPECT_FALSE(tube(3).capEffect->activeSelf()) << "an empty tube wears no cap";
    EXPECT_TRUE(controller().UndoLastMove());
    EXPECT_FALSE(tube(1).capEffect->activeSelf());
}

}  // namespace
}  // namespace tumblix::test
