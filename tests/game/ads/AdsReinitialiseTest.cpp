// The ads are initialised again when the connection comes back, which takes down the house
// banner and puts up a new one. UI opened meanwhile (the level-completed pop-up, a floating
// text) must not have been placed in the banner's canvas and go down with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobHelper.h"
#include "game/ads/AdmobManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/TubeController.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdSettings.h"
#include "services/ads/LocalAdService.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

class AdsReinitialiseTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        services::ads::HouseAdSettings settings;
        settings.loadDelay = 0.0f;
        services::ads::AdService::Install(
            engine(), std::make_shared<services::ads::LocalAdService>(engine(), settings));
        AdmobManager* ads = AdmobManager::Instance();
        ads->admobHelper = std::make_shared<AdmobHelper>();
        ads->Initialize();
        AdvanceSeconds(0.5);  // the house banner loads and shows
    }
    void TearDown() override {
        services::ads::AdService::Install(engine(), nullptr);
        BoardFixture::TearDown();
    }
};

TEST_F(AdsReinitialiseTest, NeverClosesTheLevelCompletedPopUp) {
    StartLevel(MakeLevel(1, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {{0, 3, 1}}));
    AdvanceSeconds(0.5);
    GameController& game = controller();
    game.SelectTube(&tube(3));
    game.MoveBallToTube(tube(3).selectedBall, &tube(1));
    LevelCompletedPopUp* popUp = nullptr;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            popUp = engine::FindObjectOfType<LevelCompletedPopUp>();
            return popUp != nullptr && popUp->gameObject()->activeInHierarchy();
        },
        5.0));
    const engine::Ref<LevelCompletedPopUp> held(popUp);

    AdmobManager::Instance()->Initialize();  // the connection came back
    AdvanceSeconds(1.0);

    ASSERT_NE(held.get(), nullptr) << "the pop-up went down with the old banner";
    EXPECT_TRUE(held->gameObject()->activeInHierarchy());
    EXPECT_NE(held->gameObject()->FindChild("Window/NextButton"), nullptr);
}

// The banner's canvas is never the default parent of the game's UI, whichever came first.
TEST_F(AdsReinitialiseTest, TheDefaultCanvasIsNeverAnAdCanvas) {
    StartLevel(MakeLevel(1, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {{0, 3, 1}}));
    AdmobManager::Instance()->Initialize();
    AdvanceSeconds(0.5);
    engine::Canvas* canvas = engine::Canvas::Default();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isDefaultParent());
    int overlays = 0;
    for (engine::Canvas* each : engine::FindObjectsOfType<engine::Canvas>()) {
        if (!each->isDefaultParent()) ++overlays;
    }
    EXPECT_GE(overlays, 1) << "the house banner is up";
}

}  // namespace
}  // namespace tumblix::test
