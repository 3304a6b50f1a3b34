/*
 * Tests when the rating prompt is offered and what the rating and settings pop-ups do when their
 * buttons are used. The rule itself is checked on a bare CommonData. The pop-up tests then work on
 * the shared CommonData of the DataManager, the play counts of the LevelManager and a logger that
 * records event names, so a click can be followed from the button to the stored data and the next
 * CheckRateUsPeriod.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/presentation/Utilities.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/SettingsPopUp.h"
#include "game/social/SocialServiceSettings.h"
#include "game/util/PrefabConstants.h"
#include "services/ads/FakeInterstitialAd.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Keeps the names of custom events in the order they arrive and drops their parameters, so tests
// can compare the whole list.
class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

// ---- the rating rule ----

struct RateCase {
    const char* name;
    std::int32_t playCount;
    int rateUsValue;
    std::optional<std::string> lastRatedVersion;
    bool offered;
    int rateUsAfter;
};

class RateUsPeriodTest : public ::testing::TestWithParam<RateCase> {};

// CheckRateUsPeriod takes the data by reference and, when it offers the prompt, stores the play
// count in rateUsValue. That is what keeps the same count from offering twice, so both the answer
// and the stored value are compared.
TEST_P(RateUsPeriodTest, OffersThePromptOnceAtFiveTwentyFiveAndSeventyFive) {
    const RateCase& c = GetParam();
    CommonData common;
    common.rateUsValue = c.rateUsValue;
    common.lastRatedVersion = c.lastRatedVersion;
    EXPECT_EQ(Utilities::CheckRateUsPeriod(common, c.playCount), c.offered);
    EXPECT_EQ(common.rateUsValue, c.rateUsAfter);
}

// An offer needs a play count of 5, 25 or 75 that is above the stored value, and no rated version.
// So 25 with 5 stored is offered, 25 with 25 stored is not, and 5 with 9 stored is not either. In
// each row without an offer the stored value stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateUsPeriodTest,
    ::testing::Values(RateCase{"five", 5, 0, std::nullopt, true, 5},
                      RateCase{"twentyFiveAfterFive", 25, 5, std::nullopt, true, 25},
                      RateCase{"seventyFive", 75, 25, std::nullopt, true, 75},
                      RateCase{"twentyFiveAgain", 25, 25, std::nullopt, false, 25},
                      RateCase{"notACount", 6, 5, std::nullopt, false, 5},
                      RateCase{"four", 4, 0, std::nullopt, false, 0},
                      RateCase{"pastTheLast", 76, 75, std::nullopt, false, 75},
                      RateCase{"closedLaterCount", 5, 9, std::nullopt, false, 9},
                      RateCase{"rated", 25, 5, std::string("1.0.0"), false, 5},
                      RateCase{"emptyVersionIsNotRated", 5, 0, std::string(), true, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the pop-ups ----

class RatePopUpTest : public BoardFixture {
  protected:
    // The logger and the canvas have to be in place before a pop-up opens. The data object is
    // shared, so changes made by a pop-up show up in common without loading it again.
    void SetUp() override {
        BoardFixture::SetUp();
        LogManager::AddLogger(events);
        engine().CreateObject("Canvas")->AddComponent<engine::Canvas>();
        common = DataManager::Instance()->GetData<CommonData>();
    }
    RateUsPopUp* OpenRateUs() {
        engine::SceneObject* root = RateUsPopUp::CreateRateUsPopUp();
        // Lets the pop-up start before a test touches its stars and buttons.
        Tick();
        return root->GetComponent<RateUsPopUp>();
    }
    // Gives one flag for each star, in list order, true where its lit image is shown.
    static std::vector<bool> Lit(const RateUsPopUp& popUp) {
        std::vector<bool> lit;
        for (const auto& star : popUp.starList) lit.push_back(star->activeSelf());
        return lit;
    }
    // Raises the stored play count of one level. The prompt rule adds up the levels, so tests can
    // spread plays over several of them.
    void Play(std::int32_t level, int times) {
        for (int i = 0; i < times; ++i)
            LevelManager::Instance()->GetLevelScoreData(level).playCount++;
    }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    std::shared_ptr<CommonData> common;
};

TEST_F(RatePopUpTest, TouchingAStarLightsItAndThoseBeforeIt) {
    RateUsPopUp* popUp = OpenRateUs();
    ASSERT_EQ(popUp->starList.size(), 5u);
    EXPECT_EQ(Lit(*popUp), std::vector<bool>(5, false));
    EXPECT_FALSE(popUp->rateButton->interactable());
    // Indexes start at 0, so clicking 2 lights three stars. Clicking 0 afterwards must also switch
    // off the stars above it.
    popUp->StarClicked(2);
    EXPECT_EQ(Lit(*popUp), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(popUp->selectedStar, 2);
    EXPECT_TRUE(popUp->rateButton->interactable());
    popUp->StarClicked(0);
    EXPECT_EQ(Lit(*popUp), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RatePopUpTest, TheStarButtonsPassTheirOwnIndex) {
    RateUsPopUp* popUp = OpenRateUs();
    for (int i = 1; i <= 5; ++i) {
        popUp->gameObject()
            ->FindChild("Window/RateStar" + std::to_string(i))
            ->GetComponent<engine::Button>()
            ->Press();
        // The buttons are named from 1 to 5 but pass on 0 to 4.
        EXPECT_EQ(popUp->selectedStar, i - 1);
    }
}

TEST_F(RatePopUpTest, RatingOpensTheStorePageRecordsTheVersionAndStopsEveryPrompt) {
    RateUsPopUp* popUp = OpenRateUs();
    popUp->StarClicked(4);
    popUp->RateButtonClicked();
    EXPECT_EQ(events->names, std::vector<std::string>{"RatePopUp_Rate"});
    EXPECT_EQ(engine::App::LastOpenedURL(), Utilities::AppDownloadLink());
    EXPECT_FALSE(Utilities::AppDownloadLink().empty());
    // The store address the rating opens is the one the social rows share.
    EXPECT_EQ(Utilities::AppDownloadLink(), SocialServiceSettings::Load().appDownloadLink);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, Utilities::AppDownloadLink()));
    EXPECT_EQ(common->lastRatedVersion, engine::App::Version());
    EXPECT_TRUE(popUp->gameObject()->destroyPending());
    // 25 plays would normally bring the prompt, so a refusal here comes from the recorded version.
    Play(1, 25);
    EXPECT_FALSE(Utilities::CheckRateUsPeriod());
}

// The plays of two levels add up to 3 + 2 = 5, and closing stores that 5. The check at 5 is then
// refused, and 20 more plays on a third level reach 25, the next count that offers.
TEST_F(RatePopUpTest, ClosingRecordsThePlayCountSoTheNextPromptWaitsForTwentyFive) {
    Play(1, 3);
    Play(2, 2);
    RateUsPopUp* popUp = OpenRateUs();
    popUp->CloseButtonClicked();
    EXPECT_EQ(events->names, std::vector<std::string>{"RatePopUp_Close"});
    EXPECT_EQ(common->rateUsValue, 5);
    EXPECT_FALSE(Utilities::CheckRateUsPeriod());
    Play(3, 20);
    EXPECT_TRUE(Utilities::CheckRateUsPeriod());
}

// The main menu button leaves a log entry and keeps the window open, so the same window can then
// be used to test the continue button.
TEST_F(RatePopUpTest, SettingsContinueClosesWhileMainMenuOnlyLogs) {
    engine::SceneObject* root =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
    Tick();
    auto* settings = root->GetComponent<SettingsPopUp>();
    settings->MainMenuButtonClicked();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "MainMenuButtonClicked"));
    EXPECT_FALSE(root->destroyPending());
    root->FindChild("Window/SettingsOptions/ContinueButton")
        ->GetComponent<engine::Button>()
        ->Press();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "ContinueButtonClicked"));
    EXPECT_TRUE(root->destroyPending());
}

TEST_F(RatePopUpTest, SettingsRestartReloadsTheLevelWithoutAnInterstitial) {
    StartLevel(MakeLevel(4, 4, {{0, 1}, {1, 0}}));
    auto ad = std::make_shared<services::ads::FakeInterstitialAd>(
        "unit", services::ads::FakeLoadOutcome::Fill);
    // An ad that is ready to show makes the zero showCount below meaningful: the restart did not
    // ask for it, although it could have been shown.
    ad->isLoaded = true;
    AdmobManager::Instance()->interstitial = ad;
    engine::SceneObject* root =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
    Tick();
    root->GetComponent<SettingsPopUp>()->RestartButtonClicked();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "RestartButtonClicked"));
    // The restart counts as one play of level 4, already recorded before any further frame runs.
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(4).playCount, 1);
    EXPECT_EQ(std::count(events->names.begin(), events->names.end(), "InGame_Restart"), 1);
    // The reload is given two frames before the level and its controller are checked.
    Tick();
    Tick();
    EXPECT_EQ(ad->showCount, 0);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 4);
    EXPECT_NE(GameManager::Instance()->gameController, nullptr);
}

}  // namespace
}  // namespace tumblix::test
