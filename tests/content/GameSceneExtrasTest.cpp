/*
 * Checks two additions to the game scene: the background variant chosen from the number of tubes,
 * and the hand that record mode draws during a drag. The background tests start a level with a
 * given tube count and compare the controller's choice with the variants' active flags. The record
 * mode tests look for its controller and canvas with the mode off, then on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/BackgroundController.h"
#include "game/presentation/RecordMode.h"
#include "game/presentation/RecordModeController.h"
#include "game/puzzle/TubeController.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

class GameSceneBackground : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneBackground, ShowsTheVariantForTheTubeCount) {
    const int tubes = GetParam();
    StartLevel(MakeLevel(1, tubes, {{0, 1}}));
    auto* controller = engine::FindObjectOfType<BackgroundController>();
    ASSERT_NE(controller, nullptr);
    // The three variants repeat from 4 tubes on: 4, 5 and 6 tubes give 0, 1 and 2, 7 starts again
    // at 0, and 11 gives 7 % 3 = 1.
    const int want = (tubes - 4) % 3;
    EXPECT_EQ(controller->CurrentBackground(), want);
    ASSERT_EQ(controller->backgroundList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* variant = controller->backgroundList[static_cast<std::size_t>(i)];
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->name(), "Background_" + std::to_string(i));
        // The wanted variant must be active and the other two inactive.
        EXPECT_EQ(variant->activeSelf(), i == want) << "variant " << i << ", " << tubes << " tubes";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GameSceneBackground, ::testing::Values(4, 5, 6, 7, 11, 14));

class GameSceneRecordMode : public BoardFixture {};

TEST_F(GameSceneRecordMode, IsAbsentUnlessSwitchedOn) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    EXPECT_EQ(engine::FindObjectOfType<RecordModeController>(), nullptr);
    EXPECT_EQ(engine().FindWithTag(Constants::TAG_CANVAS_FG), nullptr);
}

TEST_F(GameSceneRecordMode, AHandFollowsADragAndTheMoveStillHappens) {
    // Switched on before the level starts, since the recorder is looked up in the scene that
    // StartLevel brings up.
    RecordMode::Enable(engine(), true);
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    auto* recorder = engine::FindObjectOfType<RecordModeController>();
    ASSERT_NE(recorder, nullptr);
    engine::SceneObject* foreground = engine().FindWithTag(Constants::TAG_CANVAS_FG);
    ASSERT_NE(foreground, nullptr);

    PressAndBeginDrag(1);
    ASSERT_NE(recorder->Hand(), nullptr);
    EXPECT_EQ(recorder->Hand()->parent(), foreground);
    const engine::Vec3 before = recorder->Hand()->position();
    MovePointer(TubeScreenPoint(3));
    ASSERT_NE(recorder->Hand(), nullptr);
    EXPECT_GT(recorder->Hand()->position().x, before.x);  // tube 3 is right of tube 1
    Release();
    Tick();
    // The hand lasts only as long as the drag.
    EXPECT_EQ(recorder->Hand(), nullptr);
    // Tube 1 held 0 with 1 on top, so ball 1 is the one that moves.
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace tumblix::test
