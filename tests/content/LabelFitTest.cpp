#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/HouseAdTexts.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Viewport.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/util/PrefabConstants.h"
#include "services/ads/AdPosition.h"
#include "services/ads/HouseAdCards.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

using engine::sdl::FittedText;

/// The board with its controls, the settings pop-up over it, the banner strip below and the ad
/// cards, in one window (the smallest, 320 x 480, where long translations are tightest, and the
/// other phone shapes), laid out by the renderer's own text fitting with the desktop's fonts.
class LabelFitTest : public BoardFixture,
                     public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::string error;
        fonts = engine::sdl::FontLibrary::Open(error);
        ASSERT_NE(fonts, nullptr) << error;
        engine::Screen::SetSize(GetParam().first, GetParam().second);
        LocalizationManager::Instance();  // the shipped tables
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
        using services::ads::HouseAdCards;
        HouseAdCards::BuildBanner(engine(), services::ads::AdPosition::Bottom);
        HouseAdCards::BuildInterstitial(engine(), nullptr);
        HouseAdCards::BuildRewarded(engine(), nullptr, nullptr);
        engine().CreateObject("HouseAdTexts")->AddComponent<HouseAdTexts>();
        engine::SceneObject* settings =
            PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
        AdvanceSeconds(0.5);  // past the opening effect, at full scale
        // Both states of every switch drawn, so that "On" and "Off" are measured alike.
        ASSERT_NE(settings, nullptr);
        for (const char* row : {"SoundRow/SoundButton/Sound", "MusicRow/MusicButton/Music",
                                "MotionRow/ReduceMotionButton/Motion"}) {
            for (const char* state : {"On", "Off"}) {
                const std::string path = std::string("Window/AudioOptions/") + row + state;
                engine::SceneObject* object = settings->FindChild(path);
                ASSERT_NE(object, nullptr) << path;
                object->SetActive(true);
            }
        }
    }

    /// Every text drawn now that does not fit its box: "path "text": why".
    std::vector<std::string> Overflowing() {
        std::vector<engine::DrawItem> items;
        engine::DrawList::Collect(engine(), items);
        const float scale = engine::Camera::MainViewport().Scale();
        std::vector<std::string> out;
        for (const engine::DrawItem& item : items) {
            if (item.kind != engine::DrawKind::Text || item.text.empty() || item.color.a <= 0.0f)
                continue;
            const FittedText fit = engine::sdl::FitText(*fonts, item, scale);
            if (fit.Fits()) continue;
            out.push_back(PathOf(item.object) + " \"" + std::string(item.text) +
                          "\": " + std::to_string(fit.widest) + " x " +
                          std::to_string(fit.lineHeight * static_cast<int>(fit.lines.size())) +
                          " px at " + std::to_string(fit.pixelSize) + " px in a box of " +
                          std::to_string(static_cast<int>(fit.boxWidth)) + " x " +
                          std::to_string(static_cast<int>(fit.boxHeight)));
        }
        return out;
    }

    static std::string PathOf(const engine::SceneObject* object) {
        std::string path;
        for (; object; object = object->parent())
            path = object->name() + (path.empty() ? "" : "/" + path);
        return path;
    }

    /// Fails for every label that overflows its box, in each of the twelve languages.
    void ExpectEveryLabelFitsInEveryLanguage() {
        const std::vector<Language>& languages = LocalizationManager::Instance()->languageList;
        ASSERT_EQ(languages.size(), 12u);
        for (const Language& language : languages) {
            SCOPED_TRACE(language.Name);
            const auto parsed = engine::ParseSystemLanguage(language.Name);
            ASSERT_TRUE(parsed.has_value());
            LocalizationManager::Instance()->ChangeLanguage(*parsed, false);
            Tick();
            for (const std::string& overflow : Overflowing()) ADD_FAILURE() << overflow;
        }
    }

    std::unique_ptr<engine::sdl::FontLibrary> fonts;
};

TEST_P(LabelFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    ExpectEveryLabelFitsInEveryLanguage();
}

// The level-completed pop-up's three ways on with the daily puzzle's line of figures, and the
// level map's two buttons.
TEST_P(LabelFitTest, TheWaysOnFitTheirBoxesInEveryLanguage) {
    engine::SceneObject* completed =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_LEVEL_COMPLETED, nullptr);
    ASSERT_NE(completed, nullptr);
    engine::SceneObject* stats = completed->FindChild("Window/DailyStats");
    ASSERT_NE(stats, nullptr);
    stats->SetActive(true);
    ASSERT_NE(LevelMapPopUp::Open(nullptr), nullptr);
    AdvanceSeconds(0.5);
    ExpectEveryLabelFitsInEveryLanguage();
}

INSTANTIATE_TEST_SUITE_P(Phones, LabelFitTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{360, 640},
                                           std::pair{390, 844}, std::pair{540, 960}));

}  // namespace
}  // namespace tumblix::test
