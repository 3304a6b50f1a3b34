/*
 * Checks three scene helpers: the choice of background from the tube count, the lookup of the main
 * camera, and the hand drawn in record mode. The background cases first test the bare index
 * formula, then a controller that reads the selected level as it becomes active and leaves one of
 * three variants switched on. The record mode cases build a camera, a foreground canvas and the
 * recorder in that order, send pointer events through the harness and compare the hand's world
 * position with one worked out here. Hand() returning null is the sign that no hand exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/HandTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/BackgroundController.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/RecordModeController.h"
#include "game/progress/GameManager.h"
#include "game/rules/LevelInfo.h"
#include "game/util/Constants.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace {

using tumblix::BackgroundController;

// One tube count and the variant index expected for it. The table starts at 4 tubes and repeats
// after three: 4 gives 0, 6 gives 2, 7 is back at 0, and 14 gives 10 mod 3 = 1.
struct TubeCase {
    int tubes;
    int background;
};

class BackgroundByTubes : public ::testing::TestWithParam<TubeCase> {};

TEST_P(BackgroundByTubes, CyclesThroughTheThreeVariants) {
    EXPECT_EQ(BackgroundController::BackgroundFor(GetParam().tubes), GetParam().background);
}

// Below 4 the difference is negative, and C++'s % would keep the sign. For 0 tubes, -4 % 3 is -1,
// which has to wrap round to 2 to be usable as a list index.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundByTubes,
                         ::testing::Values(TubeCase{4, 0}, TubeCase{5, 1}, TubeCase{6, 2},
                                           TubeCase{7, 0}, TubeCase{8, 1}, TubeCase{9, 2},
                                           TubeCase{10, 0}, TubeCase{11, 1}, TubeCase{12, 2},
                                           TubeCase{14, 1},
                                           // Fewer than four tubes never index below 0.
                                           TubeCase{3, 2}, TubeCase{0, 2}));

// Builds controllers over three plain objects and reads back which of them are switched on. No
// frame has to pass between Make and Shown, because the choice is already made when the root
// becomes active.
class BackgroundControllerTest : public tumblix::test::EngineFixture {
  protected:
    // Three variants under one controller, made with the selected level of `tubes` tubes.
    BackgroundController* Make(std::optional<int> tubes) {
        // With nullopt the game manager is left without a selection, which is the path that logs a
        // warning and falls back to the first variant.
        if (tubes) {
            level.TubeCount = *tubes;
            tumblix::GameManager::Instance()->selectedLevel = &level;
        }
        engine::SceneObject* root = engine().CreateObject("Background");
        // The root stays inactive until backgroundList is filled. If it were active from the
        // start, the controller could wake with an empty list and have nothing to show.
        root->SetActive(false);
        auto* controller = root->AddComponent<BackgroundController>();
        for (int i = 0; i < 3; ++i) {
            variants.push_back(engine().CreateObject("Background_" + std::to_string(i), root));
            controller->backgroundList.emplace_back(variants.back());
        }
        root->SetActive(true);
        return controller;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // activeSelf reads the object's own flag, so the result tells what the controller set on
        // the variant, whatever the state of its parent.
        for (const engine::SceneObject* v : variants) shown.push_back(v->activeSelf());
        return shown;
    }

    // The game manager receives the address of this member, not a temporary, so the level stays
    // valid while the test body runs. A second Make changes the same object in place.
    tumblix::LevelInfo level;
    std::vector<engine::SceneObject*> variants;
};

TEST_F(BackgroundControllerTest, ShowsOnlyTheVariantOfTheSelectedLevel) {
    for (auto [tubes, shown] : {std::pair{6, std::vector<bool>{false, false, true}},
                                std::pair{7, std::vector<bool>{true, false, false}}}) {
        // Make appends to this list. Without the clear, the second round would compare six flags,
        // three of them from the first controller, with the three expected.
        variants.clear();
        Make(tubes);
        EXPECT_EQ(Shown(), shown) << tubes << " tubes";
    }
}

// Five tubes start on variant 1. Index 3 is one past the last variant, so it must switch to
// variant 0 and log an error instead of leaving the previous one, 2, on screen.
TEST_F(BackgroundControllerTest, SetBackgroundSwitchesAndAnUnknownIdShowsTheFirst) {
    BackgroundController* controller = Make(5);
    EXPECT_EQ(controller->CurrentBackground(), 1);
    controller->SetBackground(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    controller->SetBackground(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no background 3"));
}

TEST_F(BackgroundControllerTest, WithoutASelectedLevelTheFirstIsShown) {
    Make(std::nullopt);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no selected level"));
}

class CameraManagerTest : public tumblix::test::EngineFixture {};

// The first query runs before a camera exists, and its null result must not stick: the next query
// has to find the new camera. DestroyImmediate removes that camera without waiting for a frame, so
// the last query would expose a cached pointer to a destroyed object.
TEST_F(CameraManagerTest, CachesTheMainCameraAndFindsTheNextOneAfterItIsGone) {
    tumblix::CameraManager* manager = tumblix::CameraManager::Instance();
    EXPECT_EQ(manager->MainCamera(), nullptr);
    engine::SceneObject* first = engine().CreateObject("Main Camera");
    first->SetTag(tumblix::Constants::TAG_MAIN_CAMERA);
    auto* camera = first->AddComponent<engine::Camera>();
    EXPECT_EQ(manager->MainCamera(), camera);
    Tick();
    EXPECT_TRUE(manager->IsReady());
    engine().DestroyImmediate(first);
    engine::SceneObject* second = engine().CreateObject("Main Camera 2");
    second->SetTag(tumblix::Constants::TAG_MAIN_CAMERA);
    auto* next = second->AddComponent<engine::Camera>();
    EXPECT_EQ(manager->MainCamera(), next);
}

// Record mode in a scene with a camera, the foreground canvas and the hand template.
class RecordModeTest : public tumblix::test::EngineFixture {
  protected:
    // The hand template, the camera and the tagged canvas are in place before the recorder is
    // created. The closing Tick gives the recorder a frame to start before a test sends a press.
    void SetUp() override {
        tumblix::HandTemplate::Register();
        engine::SceneObject* cameraObject = engine().CreateObject("Main Camera");
        cameraObject->SetTag(tumblix::Constants::TAG_MAIN_CAMERA);
        camera = cameraObject->AddComponent<engine::Camera>();
        canvas = engine().CreateObject("CanvasFG");
        canvas->SetTag(tumblix::Constants::TAG_CANVAS_FG);
        canvas->AddComponent<engine::Canvas>();
        recorder =
            engine().CreateObject("RecordMode")->AddComponent<tumblix::RecordModeController>();
        Tick();
    }
    // Where the hand should be for a press at `screen`.
    engine::Vec3 Expected(engine::Vec2 screen) const {
        // The hand's centre lies half its size to the right of the press and a tenth of it below,
        // measured in screen units before the conversion to world space. With a size of 100, a
        // press at (100, 200) puts the centre at (150, 190). Depth is then set to 0.
        const engine::Vec2 size{tumblix::HandTemplate::kSize, tumblix::HandTemplate::kSize};
        const engine::Vec3 world =
            camera->ScreenToWorldPoint({screen.x + size.x * 0.5f, screen.y - size.y * 0.1f, 0.0f});
        return {world.x, world.y, 0.0f};
    }
    void ExpectHandAt(engine::Vec2 screen) const {
        // A failed ASSERT leaves this helper only, which is enough to keep the next line from
        // dereferencing null; the calling test carries on.
        ASSERT_NE(recorder->Hand(), nullptr);
        const engine::Vec3 at = recorder->Hand()->position();
        const engine::Vec3 want = Expected(screen);
        EXPECT_NEAR(at.x, want.x, 0.01f);
        EXPECT_NEAR(at.y, want.y, 0.01f);
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* canvas = nullptr;
    tumblix::RecordModeController* recorder = nullptr;
};

// The mouse (pointer -1) and the first finger alike.
class RecordModePointer : public RecordModeTest, public ::testing::WithParamInterface<int> {};

// Follows one press from start to end for the pointer id given as parameter. Releasing must remove
// the hand, not merely hide it, and the moves after the release must not bring it back.
TEST_P(RecordModePointer, TheHandShowsOnlyWhilePressedAndFollowsThePointer) {
    tumblix::test::PointerDriver finger(harness(), GetParam());
    EXPECT_EQ(recorder->Hand(), nullptr);
    finger.Press({100.0f, 200.0f});
    Tick();
    ExpectHandAt({100.0f, 200.0f});
    EXPECT_EQ(recorder->Hand()->parent(), canvas);
    finger.MoveTo({300.0f, 500.0f}, 4);
    Tick();
    ExpectHandAt({300.0f, 500.0f});
    finger.Release({300.0f, 500.0f});
    Tick();
    EXPECT_EQ(recorder->Hand(), nullptr);
    // Moving afterwards shows nothing.
    finger.MoveTo({50.0f, 50.0f}, 3);
    Tick();
    EXPECT_EQ(recorder->Hand(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pointers, RecordModePointer,
                         ::testing::Values(engine::kMousePointerId, 0));

// A cancelled press ends without a release, so a recorder that reacted to releases alone would
// leave the hand on screen.
TEST_F(RecordModeTest, ACancelledPressRemovesTheHand) {
    tumblix::test::PointerDriver finger(harness());
    finger.Press({100.0f, 200.0f});
    Tick();
    ASSERT_NE(recorder->Hand(), nullptr);
    finger.Cancel();
    Tick();
    EXPECT_EQ(recorder->Hand(), nullptr);
}

// The second finger moves while both are down, yet the hand stays at the first finger's press
// point. When the first lifts, the hand goes although the second is still pressed, so the hand is
// not passed on to it.
TEST_F(RecordModeTest, ASecondFingerNeitherMovesNorKeepsTheHand) {
    tumblix::test::PointerDriver first(harness(), 0);
    tumblix::test::PointerDriver second(harness(), 1);
    first.Press({100.0f, 200.0f});
    second.Press({400.0f, 400.0f});
    second.MoveTo({450.0f, 700.0f}, 3);
    Tick();
    ExpectHandAt({100.0f, 200.0f});
    first.Release({100.0f, 200.0f});
    second.MoveTo({460.0f, 710.0f}, 2);
    Tick();
    EXPECT_EQ(recorder->Hand(), nullptr);
    second.Release({460.0f, 710.0f});
}

// Calls TouchBegin twice with no end between them. The Ref turns false once its object is
// destroyed, and no Tick runs, so the old hand must go at once; the child count of 1 shows that
// none is left under the canvas.
TEST_F(RecordModeTest, APressWhileTheHandIsShownReplacesIt) {
    recorder->TouchBegin({100.0f, 100.0f, 0.0f});
    engine::Ref<engine::SceneObject> old = recorder->Hand();
    recorder->TouchBegin({200.0f, 200.0f, 0.0f});
    EXPECT_FALSE(old);
    ExpectHandAt({200.0f, 200.0f});
    EXPECT_EQ(canvas->childCount(), 1u);
}

}  // namespace
