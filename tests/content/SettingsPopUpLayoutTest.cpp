#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/AudioLanguageSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPlacement.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpManager.h"
#include "game/util/PrefabConstants.h"
#include "services/ads/HouseAdCards.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

/// The joined settings pop-up: its own, audio and social rows, laid out in one window.
class SettingsPopUpLayoutTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Screen::SetSize(WindowSize().first, WindowSize().second);
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
        root = PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
        AdvanceSeconds(0.5);  // past the opening effect, at full scale
    }

    /// The window the pop-up opens in, points; default a 540 x 960 phone.
    virtual std::pair<int, int> WindowSize() const { return {540, 960}; }

    engine::Rect RectOf(const std::string& path) {
        engine::SceneObject* object = root->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? engine::RectTransform(object).WorldRect() : engine::Rect{};
    }

    engine::SceneObject* root = nullptr;
};

const std::vector<std::string> kRows = {
    "Window/SettingsOptions/ContinueButton",
    "Window/SettingsOptions/RestartButton",
    "Window/SettingsOptions/MainMenuButton",
    "Window/AudioOptions/SoundRow/SoundButton",
    "Window/AudioOptions/MusicRow/MusicButton",
    "Window/AudioOptions/LanguageRow/LanguageButton",
    "Window/AudioOptions/MotionRow/ReduceMotionButton",
    "Window/SocialOptions/FacebookLoginButton",
    "Window/SocialOptions/FacebookShareButton",
    "Window/SocialOptions/ShareButton",
    "Window/SocialOptions/LikeButton",
    "Window/SocialOptions/AchievementsButton",
};

/// The same pop-up in windows of every shape, from the smallest phone to landscape desktops.
class SettingsPopUpInWindow : public SettingsPopUpLayoutTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::pair<int, int> WindowSize() const override { return GetParam(); }
};

TEST_P(SettingsPopUpInWindow, EveryRowIsLargeEnoughInsideTheWindowAndApartFromTheOthers) {
    const float ppu = engine::UiPlacement::PointsPerUnit();
    const engine::Rect window = RectOf("Window");
    const engine::Rect title = RectOf("Window/Title");
    const engine::Rect screen = engine::Camera::MainViewport().WorldRect();
    const float bannerTop = screen.yMin() + services::ads::HouseAdCards::kSmartBannerHeight;
    // The pop-up's window inside the visible window, above the banner strip.
    EXPECT_GE(window.xMin(), screen.xMin());
    EXPECT_LE(window.xMax(), screen.xMax());
    EXPECT_LE(window.yMax(), screen.yMax());
    EXPECT_GE(window.yMin(), bannerTop);

    std::vector<std::pair<std::string, engine::Rect>> placed = {{"Window/Title", title}};
    for (const std::string& row : kRows) {
        const engine::Rect rect = RectOf(row);
        EXPECT_GE(rect.width * ppu, 44.0f) << row;
        EXPECT_GE(rect.height * ppu, 44.0f) << row;
        EXPECT_GE(rect.xMin(), window.xMin()) << row;
        EXPECT_LE(rect.xMax(), window.xMax()) << row;
        EXPECT_GE(rect.yMin(), window.yMin()) << row;
        EXPECT_LE(rect.yMax(), window.yMax()) << row;
        for (const auto& [other, r] : placed) {
            const bool apart = rect.xMax() <= r.xMin() || r.xMax() <= rect.xMin() ||
                               rect.yMax() <= r.yMin() || r.yMax() <= rect.yMin();
            EXPECT_TRUE(apart) << row << " overlaps " << other;
        }
        // Below the title, and below the row before it in the same column.
        EXPECT_LE(rect.yMax(), title.yMin()) << row;
        const auto above = std::find_if(placed.rbegin(), placed.rend() - 1, [&](const auto& p) {
            return p.second.xMin() < rect.xMax() && rect.xMin() < p.second.xMax();
        });
        if (above != placed.rend() - 1) {
            EXPECT_LE(rect.yMax(), above->second.yMin()) << row;
        }
        placed.emplace_back(row, rect);
    }
    // Every label of the pop-up readable.
    int labels = 0;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        EXPECT_GE(static_cast<float>(text->fontSize()) * ppu, 11.0f)
            << text->gameObject()->name() << " \"" << text->text() << "\"";
        ++labels;
    }
    EXPECT_GE(labels, static_cast<int>(kRows.size()));

    // Where one column of large enough rows would not fit, or the window is wide, the social
    // rows stand beside the others instead of a thin column down the middle.
    const engine::Rect first = RectOf(kRows.front());
    const engine::Rect social = RectOf("Window/SocialOptions/FacebookLoginButton");
    if (GetParam().first * 3 >= GetParam().second * 2) {
        EXPECT_GE(social.xMin(), first.xMax()) << "one column in a wide window";
        EXPECT_GT(window.width, 900.0f) << "no wider than the one-column window";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsPopUpInWindow,
                         ::testing::Values(std::pair{320, 480}, std::pair{360, 640},
                                           std::pair{540, 960}, std::pair{768, 1024},
                                           std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{1536, 2048}, std::pair{2048, 1536}));

TEST_F(SettingsPopUpLayoutTest, EveryRowShowsInsideTheWindowWithoutOverlappingAnother) {
    const engine::Rect window = RectOf("Window");
    const engine::Rect title = RectOf("Window/Title");
    std::vector<engine::Rect> placed = {title};
    for (const std::string& row : kRows) {
        const engine::Rect rect = RectOf(row);
        EXPECT_GE(rect.xMin(), window.xMin()) << row;
        EXPECT_LE(rect.xMax(), window.xMax()) << row;
        EXPECT_GE(rect.yMin(), window.yMin()) << row;
        EXPECT_LE(rect.yMax(), window.yMax()) << row;
        // A 540 x 960 phone: one column, each row below the one before it, apart from it.
        EXPECT_LE(rect.yMax(), placed.back().yMin()) << row;
        placed.push_back(rect);
    }
    // The window fits the 1080 x 1920 reference canvas, so every screen shape shows it whole.
    ASSERT_NE(root->parent(), nullptr);
    const engine::Rect canvas = engine::RectTransform(root->parent()).WorldRect();
    EXPECT_LE(window.height, canvas.height);
    EXPECT_LE(window.width, canvas.width);
}

TEST_F(SettingsPopUpLayoutTest, TheReduceMotionSwitchStoresItsOwnKeyAndShowsItsState) {
    const std::string path =
        std::string("Window/AudioOptions/MotionRow/") + AudioLanguageSettings::kReduceMotionButton;
    engine::SceneObject* button = root->FindChild(path);
    ASSERT_NE(button, nullptr) << path;
    engine::SceneObject* on = button->FindChild("MotionOn");
    engine::SceneObject* off = button->FindChild("MotionOff");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(on->activeSelf());  // off until the player turns it on
    EXPECT_TRUE(off->activeSelf());
    for (const bool expected : {true, false, true}) {
        button->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(MotionSettings::IsReduced(), expected);
        EXPECT_EQ(engine::Prefs::GetInt(MotionSettings::kReduceMotionKey, -1), expected ? 1 : 0);
        EXPECT_EQ(on->activeSelf(), expected);
        EXPECT_EQ(off->activeSelf(), !expected);
    }
}

}  // namespace
}  // namespace tumblix::test
