/*
 * Plays tubes on a started board and checks how balls leave and enter them, when a tube counts as
 * completed, and how long the animations take. A test builds a level, starts it and then works on
 * its tubes, which are counted from 1 and list their balls from the bottom slot up. A move is
 * RemoveBall on one tube followed by AddBall on another. The timing tests run frames until
 * something shows on the board and compare the time taken with a window counted in frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pools.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Tolerances are counted in frames of this length, about 0.0167 s.
constexpr double kFrame = 1.0 / 60.0;

/// A wait of the engine ends on the first frame at or after its time, and what it starts shows
/// from the next frame on: `actual` lies between `expected` and `lateFrames` frames later.
void ExpectAbout(double actual, double expected, int lateFrames) {
    // SecondsUntil gives a negative time when its condition is not met, so this bound also catches
    // an event that did not happen. With 0.25 expected and two late frames, the two checks accept
    // 0.25 to about 0.283 s; the 1e-6 absorbs rounding.
    EXPECT_GE(actual, expected - 1e-6);
    EXPECT_LE(actual, expected + lateFrames * kFrame + 1e-6);
}

class TubeControllerTest : public BoardFixture {};

struct CompletionCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::int32_t> balls;
    bool completed;
};

// The board fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class TubeCompletion : public TubeControllerTest,
                       public ::testing::WithParamInterface<CompletionCase> {};

// An empty tube counts as completed here, while TubeInfo leaves isCompleted false for an empty
// list. Three of one kind are not enough, as the fourth slot is still open.
TEST_P(TubeCompletion, IsEmptyOrFullOfOneKind) {
    StartLevel(MakeLevel(1, 4, {GetParam().balls}));
    EXPECT_EQ(tube(1).CheckIsCompleted(), GetParam().completed);
}

// The odd ball is tried at the bottom, in the middle and on top, so a check that compares just
// some of the slots fails at least one case.
INSTANTIATE_TEST_SUITE_P(
    Boards, TubeCompletion,
    ::testing::Values(CompletionCase{"Empty", {}, true},
                      CompletionCase{"ThreeOfOneKind", {2, 2, 2}, false},
                      CompletionCase{"FourOfOneKind", {2, 2, 2, 2}, true},
                      CompletionCase{"OtherKindAtTheBottom", {1, 2, 2, 2}, false},
                      CompletionCase{"OtherKindInTheMiddle", {2, 2, 1, 2}, false},
                      CompletionCase{"OtherKindOnTop", {2, 2, 2, 1}, false},
                      CompletionCase{"OneBall", {3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TubeControllerTest, SlotQueriesOnEmptyAndFullTubes) {
    StartLevel(MakeLevel(1, 4, {{1, 2, 3, 4}}));
    TubeController& full = tube(1);
    // The level lists balls for one tube; the tubes beyond the list exist too and start empty.
    TubeController& empty = tube(2);
    // Slots are indexed from the bottom, so index 3 is the top of a tube of four.
    EXPECT_EQ(full.GetTopFilledSlot(), full.tubeSlotList[3]);
    EXPECT_EQ(full.GetFirstEmptySlot(), nullptr);
    EXPECT_FALSE(full.HasAvailableSlot());
    EXPECT_EQ(empty.GetTopFilledSlot(), nullptr);
    EXPECT_EQ(empty.GetFirstEmptySlot(), empty.tubeSlotList[0]);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(TubeControllerTest, RemoveBallTakesTheTopAndAlwaysClearsTheSelection) {
    StartLevel(MakeLevel(1, 4, {{1, 2, 3}, {4}}));
    TubeController& first = tube(1);
    first.SelectTube();
    ASSERT_TRUE(first.IsSelected());
    EXPECT_EQ(first.selectedBall.get(), first.tubeSlotList[2]->ball->gameObject());

    BallController* taken = first.RemoveBall();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->ballId, 3);
    EXPECT_FALSE(first.IsSelected());

    // A tube where no drag began: the selection is cleared all the same.
    TubeController& second = tube(2);
    // Set by hand, with a ball that lies in the other tube, because SelectTube would pick this
    // tube's own top ball.
    second.selectedBall = first.tubeSlotList[0]->ball->gameObject();
    EXPECT_EQ(second.RemoveBall()->ballId, 4);
    EXPECT_FALSE(second.IsSelected());

    // An empty tube yields none and only clears the selection.
    second.selectedBall = first.tubeSlotList[0]->ball->gameObject();
    EXPECT_EQ(second.RemoveBall(), nullptr);
    EXPECT_FALSE(second.IsSelected());
    // Tube 1 lost just its top ball 3; lending its bottom ball to the other tube's selection took
    // nothing out.
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(TubeControllerTest, SelectingAnEmptyTubeChangesNothing) {
    StartLevel(MakeLevel(1, 4, {{1}}));
    tube(2).SelectTube();
    EXPECT_FALSE(tube(2).IsSelected());
}

TEST_F(TubeControllerTest, AddingToAFullTubeLeavesTheBallWhereItWas) {
    StartLevel(MakeLevel(1, 4, {{1, 2, 3, 4}, {5}}));
    BallController* ball = tube(2).RemoveBall();
    engine::SceneObject* ballObject = ball->gameObject();
    // Parent and position are read after the removal, so the comparison below covers what AddBall
    // does and not what RemoveBall did.
    engine::SceneObject* oldParent = ballObject->parent();
    const engine::Vec3 oldPosition = ballObject->position();

    tube(1).AddBall(ballObject, true);

    EXPECT_EQ(ballObject->parent(), oldParent);
    EXPECT_EQ(ballObject->position(), oldPosition);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(TubeControllerTest, AnimatedAddReachesTheSlotCentreAfterAQuarterSecond) {
    StartLevel(MakeLevel(1, 4, {{1, 2}, {3}}));
    AdvanceSeconds(1.0);  // entrance animation over
    engine::SceneObject* ball = tube(1).RemoveBall()->gameObject();
    tube(2).AddBall(ball, true);

    // The new parent and the full scale are there at once, before a frame runs. Only the way to
    // the slot's centre is animated, so the local position must still differ from zero here.
    EXPECT_EQ(ball->parent(), tube(2).tubeSlotList[1]->gameObject());
    EXPECT_EQ(ball->localScale(), Constants::VECTOR3_ONE);
    EXPECT_NE(ball->localPosition(), Constants::VECTOR3_ZERO);
    ExpectAbout(SecondsUntil([&] { return ball->localPosition() == Constants::VECTOR3_ZERO; }),
                0.25, 1);
}

TEST_F(TubeControllerTest, PlainAddPutsTheBallAtTheSlotCentreAtOnce) {
    StartLevel(MakeLevel(1, 4, {{1, 2}, {3}}));
    engine::SceneObject* ball = tube(1).RemoveBall()->gameObject();
    tube(2).AddBall(ball, false);
    // Local position is relative to the slot, so zero is its centre; no frame has run since the
    // call.
    EXPECT_EQ(ball->localPosition(), Constants::VECTOR3_ZERO);
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{3, 2}));
}

TEST_F(TubeControllerTest, TubeFilledAtLevelStartBouncesAfterAQuarterSecond) {
    StartLevel(MakeLevel(1, 4, {{3, 3, 3, 3}, {1, 2}}));
    TubeController& full = tube(1);
    // The balls went in during the frame that just ran.
    ExpectAbout(SecondsUntil([&] { return full.gameObject()->localPosition().y > 0.0f; }), 0.25, 2);
    // Three bounces of 0.2 s, then at rest exactly where it stood.
    AdvanceSeconds(0.6);
    // Compared exactly, not nearly: a bounce that ended slightly off would leave the tube
    // displaced.
    EXPECT_EQ(full.gameObject()->localPosition().y, 0.0f);
    EXPECT_EQ(tube(2).gameObject()->localPosition().y, 0.0f);
}

TEST_F(TubeControllerTest, TheCompletingBallStartsTheBounceAsItsMoveEnds) {
    StartLevel(MakeLevel(1, 4, {{5, 5, 5}, {1, 5}}));
    AdvanceSeconds(1.0);
    TubeController& target = tube(1);
    target.AddBall(tube(2).RemoveBall()->gameObject(), true);
    engine::SceneObject* ball = target.tubeSlotList[3]->ball->gameObject();

    // Written in the frame where the tube is first seen above its resting height, which is also
    // where the wait ends. If the tube does not rise, it stays false and both checks below fail.
    bool arrivedFirst = false;
    const double bounced = SecondsUntil([&] {
        const bool rises = target.gameObject()->localPosition().y > 0.0f;
        if (rises) arrivedFirst = ball->localPosition() == Constants::VECTOR3_ZERO;
        return rises;
    });
    ExpectAbout(bounced, 0.25, 2);
    EXPECT_TRUE(arrivedFirst);
}

// The added ball fills the last slot but is of another kind, {5, 5, 5, 1}, so being full is not
// enough. The wait is limited to 1 s, four times the usual delay of 0.25 s, and a negative result
// means no rise was seen.
TEST_F(TubeControllerTest, NoBounceWhileTheTubeIsNotCompleted) {
    StartLevel(MakeLevel(1, 4, {{5, 5, 5}, {1}}));
    tube(1).AddBall(tube(2).RemoveBall()->gameObject(), true);
    EXPECT_LT(SecondsUntil([&] { return tube(1).gameObject()->localPosition().y > 0.0f; }, 1.0),
              0.0);
}

struct EntranceCase {
    // Counted from 0, as the start delay is computed from it; tube() takes one more.
    int tubeIndex;
    int slot;
};

class EntranceAnimation : public TubeControllerTest,
                          public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(EntranceAnimation, BallsGrowOneAfterAnotherFromTheBottomUp) {
    const EntranceCase c = GetParam();
    StartLevel(MakeLevel(1, 6, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {0, 1, 2, 3}}));
    // The load frame started the animation; every ball starts at scale 0.
    engine::SceneObject* ball =
        tube(c.tubeIndex + 1).tubeSlotList[static_cast<std::size_t>(c.slot)]->ball->gameObject();
    ASSERT_EQ(ball->localScale(), Constants::VECTOR3_ZERO);

    // Each wait may end up to a frame late and the growth shows a frame after it starts.
    const double expectedStart = 0.15 * c.tubeIndex + 0.05 * c.slot;
    ExpectAbout(SecondsUntil([&] { return ball->localScale().x > 0.0f; }), expectedStart,
                c.slot + 2);
    // Growing takes 0.075 s, but the wait above ends when a first frame of growth is already
    // visible, so one frame is taken off. That leaves about 0.058 s, accepted up to about 0.092 s.
    ExpectAbout(SecondsUntil([&] { return ball->localScale() == Constants::VECTOR3_ONE; }),
                0.075 - kFrame, 2);
}

INSTANTIATE_TEST_SUITE_P(PositionsAndSlots, EntranceAnimation,
                         ::testing::Values(EntranceCase{0, 0}, EntranceCase{0, 3},
                                           EntranceCase{1, 0}, EntranceCase{2, 1},
                                           EntranceCase{3, 3}));

TEST_F(TubeControllerTest, EntranceOfAHalfFilledTubeStillWaitsAfterEverySlot) {
    StartLevel(MakeLevel(1, 4, {{}, {}, {1, 2}}));
    TubeController& half = tube(3);
    // The entrance is the one routine running on this tube, so a count of 0 below marks its end.
    ASSERT_EQ(half.RoutineCount(), 1u);
    // Position 2: starts after 0.3 s, then four pauses of 0.05 s, also after the empty slots.
    ExpectAbout(SecondsUntil([&] { return half.RoutineCount() == 0; }), 0.3 + 4 * 0.05, 6);
}

TEST_F(TubeControllerTest, PreparingForThePoolReturnsEveryBallAndEmptiesTheSlots) {
    StartLevel(MakeLevel(1, 4, {{1, 2, 3}, {4}}));
    TubeController& first = tube(1);
    first.SelectTube();
    first.EnableGlowEffect(true);
    // Taken as a starting value because tube 2's ball is out of the pool as well; the difference
    // of 3 is then tube 1's share alone.
    const int ballsOut = engine::Pools::TakenCount(Constants::POOL_EMOJI);

    first.PrepareForPool();

    EXPECT_FALSE(first.IsSelected());
    EXPECT_FALSE(first.glowEffect->activeSelf());
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_EMOJI), ballsOut - 3);
}

}  // namespace
}  // namespace tumblix::test
