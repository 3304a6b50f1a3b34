// Every registered pop-up (and the house-ad interstitial) in windows of every size: its buttons
// large enough to tap, inside the window and apart, its labels readable.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/AchievementsPopUp.h"
#include "content/PopUpTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPlacement.h"
#include "game/presentation/PopUpBase.h"
#include "game/presentation/PopUpManager.h"
#include "services/ads/HouseAdCards.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Keeps the bare pointer, so the path text must outlive the test run.
struct PopUpCase {
    const char* path;  // template path, or the house-ad interstitial
    int width, height;
};

// gtest prints a failing parameter through this, for example "HouseAd_Interstitial at 320x480",
// where it would otherwise dump bytes.
std::ostream& operator<<(std::ostream& out, const PopUpCase& c) {
    return out << c.path << " at " << c.width << "x" << c.height;
}

// Not a template path: the test body compares against it to choose the ad's own builder.
constexpr const char* kInterstitial = "HouseAd_Interstitial";

class PopUpLayout : public BoardFixture, public ::testing::WithParamInterface<PopUpCase> {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The window gets its size before the level starts and the pop-up is built, so both are
        // laid out for it.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
    }
};

TEST_P(PopUpLayout, ButtonsLargeEnoughInsideTheWindowAndApartLabelsReadable) {
    // A std::string, so that the comparisons below look at the text and not at the addresses of
    // the literals.
    const std::string path = GetParam().path;
    engine::SceneObject* root = nullptr;
    if (path == kInterstitial)
        root = services::ads::HouseAdCards::BuildInterstitial(engine(), nullptr);
    else if (path == AchievementsPopUp::kPath)
        root = AchievementsPopUp::Open(engine());
    else
        root = PopUpManager::Instance()->CreatePopUp(path, nullptr);
    ASSERT_NE(root, nullptr);
    AdvanceSeconds(0.6);  // past the opening effect, at full scale

    // Turns world units into points, the unit of the limits below. At 50 points per unit a button
    // 0.9 units wide measures 45 and passes, while one of 0.85 measures 42.5 and fails.
    const float ppu = engine::UiPlacement::PointsPerUnit();
    const engine::Rect screen = engine::Camera::MainViewport().WorldRect();
    // A dimming layer that closes the pop-up on a tap outside the window lies under the rest.
    const PopUpBase* popUp = root->GetComponent<PopUpBase>();
    // Null for a root without a PopUpBase or without such a layer; then no button is skipped. The
    // layer has to be left out because it overlaps the other buttons by design.
    const engine::SceneObject* dim =
        popUp && popUp->transparentBG ? popUp->transparentBG->gameObject() : nullptr;
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        if (button->gameObject() == dim) continue;
        const std::string name = button->gameObject()->name();
        const engine::Rect r = engine::RectTransform(button->gameObject()).WorldRect();
        EXPECT_GE(r.width * ppu, 44.0f) << name;
        EXPECT_GE(r.height * ppu, 44.0f) << name;
        EXPECT_GE(r.xMin(), screen.xMin()) << name;
        EXPECT_LE(r.xMax(), screen.xMax()) << name;
        EXPECT_GE(r.yMin(), screen.yMin()) << name;
        EXPECT_LE(r.yMax(), screen.yMax()) << name;
        // Holds the buttons seen so far, so each pair is compared once.
        for (const auto& [other, o] : placed) {
            // Two rectangles are apart if a gap separates them on at least one axis. Touching
            // edges count as apart: one ending at x = 2 and one starting there pass.
            const bool apart = r.xMax() <= o.xMin() || o.xMax() <= r.xMin() ||
                               r.yMax() <= o.yMin() || o.yMax() <= r.yMin();
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
        placed.emplace_back(name, r);
    }
    // Without this, a pop-up whose buttons were not found would pass with nothing checked.
    EXPECT_FALSE(placed.empty()) << "a pop-up without a button";
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        EXPECT_GE(static_cast<float>(text->fontSize()) * ppu, 11.0f)
            << text->gameObject()->name() << " \"" << text->text() << "\"";
    }
}

// Pairs each path with each window. Paths come from the template list, so a newly listed pop-up is
// tested without a change here.
std::vector<PopUpCase> Cases() {
    std::vector<const char*> paths;
    for (const PopUpTemplate& popUp : PopUpTemplates::List()) paths.push_back(popUp.path);
    paths.push_back(kInterstitial);
    // Width and height, from small portrait to large landscape, so that both narrow and low
    // windows put pressure on the layout.
    const int windows[][2] = {{320, 480},  {360, 640},   {540, 960},   {768, 1024},
                              {1280, 720}, {1920, 1080}, {1536, 2048}, {2048, 1536}};
    std::vector<PopUpCase> cases;
    for (const char* path : paths)
        for (const auto& w : windows) cases.push_back({path, w[0], w[1]});
    return cases;
}

// gtest calls Cases() while registering the tests, before a fixture exists, so it must not depend
// on a running engine.
INSTANTIATE_TEST_SUITE_P(Windows, PopUpLayout, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace tumblix::test
