#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AudioLanguageSettings.h"
#include "content/SocialSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpManager.h"
#include "game/util/PrefabConstants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

/// The joined settings pop-up: its own, audio and social rows, laid out in one window.
class SettingsPopUpLayoutTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        SocialSettings::Register();
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
        root = PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
        AdvanceSeconds(0.5);  // past the opening effect, at full scale
    }

    engine::Rect RectOf(const std::string& path) {
        engine::SceneObject* object = root->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? engine::RectTransform(object).WorldRect() : engine::Rect{};
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(SettingsPopUpLayoutTest, EveryRowShowsInsideTheWindowWithoutOverlappingAnother) {
    const std::vector<std::string> rows = {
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
    const engine::Rect window = RectOf("Window");
    const engine::Rect title = RectOf("Window/Title");
    std::vector<engine::Rect> placed = {title};
    for (const std::string& row : rows) {
        const engine::Rect rect = RectOf(row);
        EXPECT_GE(rect.xMin(), window.xMin()) << row;
        EXPECT_LE(rect.xMax(), window.xMax()) << row;
        EXPECT_GE(rect.yMin(), window.yMin()) << row;
        EXPECT_LE(rect.yMax(), window.yMax()) << row;
        // Top down: each row below the one before it, apart from it.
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
