/*
 * Checks the ad layer of the game, which shows no ads and reports them as removed once it has
 * started. The manager tests run in an engine and look at stored preferences, the log and callback
 * answers; the manager and the data manager are singletons reached through Instance(). The helper
 * tests need no frames: a helper takes its ids at construction, checks their form there, logs each
 * bad one and still hands it on. The last test applies the same form checks to the settings file
 * in the source tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobHelper.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/ServiceSettings.h"
#include "services/ads/AdIdForm.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::AdManager;
using tumblix::AdmobHelper;

class AdManagerTest : public tumblix::test::EngineFixture {};

TEST_F(AdManagerTest, ReportsAdsRemovedOnceStartedWhateverIsStored) {
    tumblix::CommonData stored;
    stored.isAdsRemoved = false;
    // Stored before the first call of DataManager::Instance(), so that the record is already there
    // when the data manager comes up.
    engine::Prefs::SetString("CommonData", engine::json::Write(stored));
    tumblix::DataManager::Instance();
    AdManager* manager = AdManager::Instance();
    // The flag changes with startup and not with construction: it is still false here and true
    // only after the frames below have run.
    EXPECT_FALSE(manager->IsAdsRemoved());
    AdvanceFrames(3);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(manager->IsAdsRemoved());
    EXPECT_FALSE(tumblix::DataManager::Instance()->GetData<tumblix::CommonData>()->isAdsRemoved)
        << "the stored record is not touched";
}

TEST_F(AdManagerTest, RemoveAdsSavesTheFlagAndTellsSubscribers) {
    tumblix::DataManager::Instance();
    AdManager* manager = AdManager::Instance();
    AdvanceFrames(3);
    int told = 0;
    // The counter is captured by reference, so the subscription must not be called after this test
    // body has ended.
    manager->OnRemoveAds.Add([&] { ++told; });
    manager->RemoveAds();
    EXPECT_EQ(told, 1);
    // Looks for the exact text in the stored JSON, which relies on the writer putting no space
    // after the colon. No frame is run after RemoveAds, so the save must already have happened by
    // the time it returns.
    EXPECT_NE(engine::Prefs::GetString("CommonData").find("\"isAdsRemoved\":true"),
              std::string::npos);
}

TEST_F(AdManagerTest, FyberSettingsNeedBothValues) {
    AdManager* manager = AdManager::Instance();
    // A valid pair goes in first, so that the rejected calls have something they could damage. A
    // refusal must leave both values as they were, even if one of the new ones was usable.
    manager->SetFyberSettings("app", "token");
    struct Case {
        std::optional<std::string> appId, token;
    };
    for (const Case& c : std::vector<Case>{
             {"", "token2"}, {"app2", std::nullopt}, {std::nullopt, std::nullopt}, {"app2", ""}}) {
        // Emptied for each case, so the comparison below demands exactly one error per call and
        // not merely one somewhere.
        log().Clear();
        manager->SetFyberSettings(c.appId, c.token);
        EXPECT_EQ(log().Texts(engine::LogLevel::Error),
                  std::vector<std::string>{AdManager::kFyberSettingsError});
        EXPECT_EQ(manager->fyberAppId, "app");
        EXPECT_EQ(manager->fyberClientSecurityToken, "token");
    }
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "token")) << "the token is never logged";
}

TEST_F(AdManagerTest, ShowsNothingAndAnswersFalse) {
    AdManager* manager = AdManager::Instance();
    std::vector<bool> answers;
    manager->ShowRewardedVideoAd([&](bool r) { answers.push_back(r); });
    manager->ShowInterstitial([&](bool r) { answers.push_back(r); });
    // A missing callback is accepted. The list of answers still holds two entries afterwards, one
    // for each real callback, and both arrive without a frame having been run.
    manager->ShowRewardedVideoAd(nullptr);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(manager->IsRewardedVideoAvailable());
}

TEST(AdmobHelperTest, HandsOnTheSettingsWithEveryKindOnAndTheBannerAtTheBottom) {
    // Created before the helper, because the helper reports bad ids while it is being constructed
    // and the capture has to be listening by then.
    engine::LogCapture log;
    const AdmobHelper helper({.appId = "ca-app-pub-1111111111111111~2222222222",
                              .bannerId = "ca-app-pub-1111111111111111/0000000001",
                              .interstitialId = "ca-app-pub-1111111111111111/0000000002",
                              .rewardedVideoId = "ca-app-pub-1111111111111111/0000000003"});
    EXPECT_TRUE(helper.EnableBanner());
    EXPECT_TRUE(helper.EnableInterstitial());
    EXPECT_TRUE(helper.EnableRewardedVideo());
    EXPECT_EQ(helper.GetAdmobAppId(), "ca-app-pub-1111111111111111~2222222222");
    EXPECT_EQ(helper.GetAdmobBannerId(), "ca-app-pub-1111111111111111/0000000001");
    EXPECT_EQ(helper.GetAdmobInterstitialId(), "ca-app-pub-1111111111111111/0000000002");
    EXPECT_EQ(helper.GetAdmobRewardedVideoId(), "ca-app-pub-1111111111111111/0000000003");
    EXPECT_EQ(helper.GetBannerAtPosition(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AdmobHelperTest, AnIdOfTheWrongFormIsNamedInTheLog) {
    engine::LogCapture log;
    // The app id has the slash of a unit id where the tilde belongs, and the interstitial id is
    // empty. The other two are well formed, so exactly two errors are expected, in the order of
    // the fields.
    const AdmobHelper helper({.appId = "ca-app-pub-1111111111111111/2222222222",
                              .bannerId = "ca-app-pub-1111111111111111/0000000001",
                              .interstitialId = "",
                              .rewardedVideoId = "ca-app-pub-1111111111111111/0000000003"});
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // Fatal, because the next lines index the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("AdMob.appId of Settings/Services"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("AdMob.interstitialId"), std::string::npos) << errors[1];
    EXPECT_EQ(helper.GetAdmobInterstitialId(), "") << "handed on as it stands";
}

TEST(AdmobHelperTest, TheShippedSettingsFileHoldsIdsOfTheAdmobForms) {
    engine::Engine engine(
        engine::EngineDesc{.resourcesRoot = std::string(TUMBLIX_SOURCE_DIR) + "/resources"});
    // The engine comes first, since its resource root decides where the settings are loaded from.
    // The local variable named `engine` does not hide the namespace here: a name in front of :: is
    // not looked up as a variable.
    engine::LogCapture log;
    const tumblix::ServiceSettings settings = tumblix::ServiceSettings::Load();
    EXPECT_TRUE(services::ads::AdIdForm::IsAppId(settings.admob.appId));
    EXPECT_TRUE(services::ads::AdIdForm::IsUnitId(settings.admob.bannerId));
    EXPECT_TRUE(services::ads::AdIdForm::IsUnitId(settings.admob.interstitialId));
    EXPECT_TRUE(services::ads::AdIdForm::IsUnitId(settings.admob.rewardedVideoId));
    EXPECT_EQ(settings.houseAds.fillRate, 1.0f);
    // Built without arguments, the helper gets its ids from the settings itself. The empty log
    // afterwards covers both the explicit load and this one.
    const AdmobHelper fromFile;
    EXPECT_EQ(fromFile.GetAdmobAppId(), settings.admob.appId);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
