/*
 * Drives the ad manager against a fake ad service, stepping the engine's time, and checks what it
 * requests, shows, logs and stores. The fixture installs the fake and an event recorder first; a
 * test then sets the helper's switches and the fake's load outcome, and only after that calls
 * Start(), because the requests go out during the start routine. From there a test plays the
 * service's part by closing an ad, granting a reward or failing a show on the fake ad objects.
 * Timing checks stop 0.1 s short of a delay, expect no change, then step 0.2 s across it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/IAdmobHelper.h"
#include "game/ads/ShowBannerAd.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "tests/harness/AdmobTestHelper.h"
#include "tests/harness/EngineFixture.h"

namespace {

using services::ads::AdPosition;
using services::ads::FakeAdService;
using services::ads::FakeLoadOutcome;
using tumblix::AdmobManager;
using tumblix::DataManager;
using tumblix::LogManager;
using tumblix::test::AdmobTestHelper;

// Keeps event names in the order logged and drops their parameters, so a test can compare the
// whole list and catch an extra event as well as a missing one.
class EventNames final : public tumblix::LoggerBase {
  public:
    EventNames() : LoggerBase("Recorder") {}
    void LogCustom(std::string_view eventName, const tumblix::LogParameters*) override {
        // Stored as a string of its own, since a string_view may not stay valid after the call
        // returns.
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

class AdmobManagerTest : public tumblix::test::EngineFixture {
  protected:
    // Runs before a test creates the manager, so its first requests reach the fake and its first
    // events reach the recorder.
    void SetUp() override {
        LogManager::AddLogger(events);
        services::ads::AdService::Install(engine(), fake);
    }

    // The data store and the manager, with `helper` installed (none when null), run until the
    // start routine has had its chance (the store is ready on the first frame).
    AdmobManager* Start(std::shared_ptr<tumblix::IAdmobHelper> helper) {
        DataManager::Instance();
        AdmobManager* manager = AdmobManager::Instance();
        // Set after the instance exists but before time advances: the start routine looks for the
        // provider only once its delay has passed, so a null here leads to the missing-helper
        // error.
        manager->admobHelper = std::move(helper);
        AdvanceSeconds(AdmobManager::kStartDelay + 0.1);
        return manager;
    }
    AdmobManager* Start() { return Start(helper); }
    // Started, with every ad loaded.
    AdmobManager* StartLoaded() {
        // Must be set before Start(), which is when the ads are requested; without it the fake
        // leaves loads pending.
        fake->loadOutcome = FakeLoadOutcome::Fill;
        return Start();
    }

    std::shared_ptr<FakeAdService> fake = std::make_shared<FakeAdService>();
    // The switches and the banner position are plain fields that a test changes before Start();
    // later changes would miss the requests made there.
    std::shared_ptr<AdmobTestHelper> helper = std::make_shared<AdmobTestHelper>();
    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
};

TEST_F(AdmobManagerTest, StartsTheServiceThreeSecondsAfterTheStoreAndRequestsEveryKind) {
    DataManager::Instance();
    AdmobManager* manager = AdmobManager::Instance();
    manager->admobHelper = helper;
    Tick();
    ASSERT_TRUE(DataManager::Instance()->IsReady());
    AdvanceSeconds(AdmobManager::kStartDelay - 0.1);
    EXPECT_TRUE(fake->appIds.empty());
    EXPECT_FALSE(manager->IsReady());
    AdvanceSeconds(0.2);
    EXPECT_EQ(fake->appIds, std::vector<std::string>{helper->GetAdmobAppId()});
    EXPECT_TRUE(manager->IsReady());

    ASSERT_EQ(fake->banners.size(), 1u);
    EXPECT_EQ(fake->LastBanner()->unitId(), helper->GetAdmobBannerId());
    EXPECT_TRUE(fake->LastBanner()->size().IsSmartBanner());
    EXPECT_EQ(fake->LastBanner()->position(), AdPosition::Bottom);
    EXPECT_EQ(fake->LastBanner()->loadCount, 1);
    EXPECT_TRUE(fake->LastBanner()->lastRequest.IsDefault());
    ASSERT_EQ(fake->interstitials.size(), 1u);
    EXPECT_EQ(fake->LastInterstitial()->unitId(), helper->GetAdmobInterstitialId());
    EXPECT_EQ(fake->LastInterstitial()->loadCount, 1);
    ASSERT_EQ(fake->rewardedAds.size(), 1u);
    EXPECT_EQ(fake->LastRewarded()->unitId(), helper->GetAdmobRewardedVideoId());
    EXPECT_EQ(fake->LastRewarded()->loadCount, 1);
}

TEST_F(AdmobManagerTest, WithoutASettingsProviderItNeverBecomesReady) {
    AdmobManager* manager = Start(nullptr);
    // Waits well past the start delay, so a start that was merely late would show up.
    AdvanceSeconds(10.0);
    EXPECT_FALSE(manager->IsReady());
    EXPECT_TRUE(fake->appIds.empty());
    // Comparing the whole list also proves that the error is logged once and not repeated while
    // time passes.
    EXPECT_EQ(log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{AdmobManager::kMissingHelperError});

    // A later Initialize() (the connectivity monitor's) without a provider does not fail.
    manager->Initialize();
    EXPECT_TRUE(fake->appIds.empty());
}

TEST_F(AdmobManagerTest, WithoutAnAdServiceTheRequestsAreLoggedAndSkipped) {
    // Replaces the fake from SetUp() with no service at all, before the manager is created.
    services::ads::AdService::Install(engine(), nullptr);
    AdmobManager* manager = Start();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no ad service is installed"));
    bool ran = false;
    // The caller continues its own flow from this callback, so it has to run even though no ad can
    // be shown.
    manager->ShowInterstitialAd([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(manager->IsRewardedVideoAvailable());
}

// One row of switches and the number of ads of each kind that the start must create for them;
// removed stands for a removal already saved by an earlier run.
struct SwitchCase {
    const char* label;
    bool banner, interstitial, rewarded, removed;
    std::size_t banners, interstitials, rewardedAds;
    // GoogleTest finds this by argument-dependent lookup and prints the label for a failing row
    // instead of the raw bytes.
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }
};

class AdmobManagerSwitches : public AdmobManagerTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdmobManagerSwitches, RequestOnlyTheKindsSwitchedOn) {
    const SwitchCase& c = GetParam();
    helper->banner = c.banner;
    helper->interstitial = c.interstitial;
    helper->rewarded = c.rewarded;
    // The flag has to be in the preferences before Start() creates the data store, so that the
    // manager finds ads already removed when it makes its first requests.
    if (c.removed) {
        tumblix::CommonData stored;
        stored.isAdsRemoved = true;
        engine::Prefs::SetString("CommonData", engine::json::Write(stored));
    }
    AdmobManager* manager = Start();
    EXPECT_EQ(manager->IsAdsRemoved(), c.removed);
    EXPECT_EQ(fake->banners.size(), c.banners);
    EXPECT_EQ(fake->interstitials.size(), c.interstitials);
    EXPECT_EQ(fake->rewardedAds.size(), c.rewardedAds);
    EXPECT_EQ(fake->appIds.size(), 1u) << "the service starts whatever is switched on";
}

// Removal overrides the banner and interstitial switches but leaves the rewarded one in force:
// "stored removal" has all three on and expects 0, 0, 1, while the last row also turns rewarded
// off and expects 0, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdmobManagerSwitches,
    ::testing::Values(SwitchCase{"all on", true, true, true, false, 1, 1, 1},
                      SwitchCase{"banner off", false, true, true, false, 0, 1, 1},
                      SwitchCase{"interstitial off", true, false, true, false, 1, 0, 1},
                      SwitchCase{"rewarded off", true, true, false, false, 1, 1, 0},
                      SwitchCase{"stored removal", true, true, true, true, 0, 0, 1},
                      SwitchCase{"removal, rewarded off", true, true, false, true, 0, 0, 0}));

TEST_F(AdmobManagerTest, AnInvalidBannerPositionFallsBackToTheBottom) {
    // Lies outside the positions the manager accepts; the banner must still be created, at the
    // bottom, with the bad value named in the error.
    helper->position = 9;
    Start();
    ASSERT_NE(fake->LastBanner(), nullptr);
    EXPECT_EQ(fake->LastBanner()->position(), AdPosition::Bottom);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "banner position 9"));
}

// ---- interstitial ----

TEST_F(AdmobManagerTest, InterstitialBeforeTheStartRunsTheCallbackAtOnce) {
    // No store, provider or elapsed time here, so no interstitial exists yet; the callback must
    // run inside the call itself, as no frame follows.
    AdmobManager* manager = AdmobManager::Instance();
    int calls = 0;
    manager->ShowInterstitialAd([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(AdmobManagerTest, LoadedInterstitialRunsTheCallbackWhenItClosesThenRenewsAfterOneSecond) {
    AdmobManager* manager = StartLoaded();
    int calls = 0;
    manager->ShowInterstitialAd([&] { ++calls; });
    // Held now because LastInterstitial() will return the replacement once the renewal has been
    // made.
    auto* shown = fake->LastInterstitial();
    EXPECT_TRUE(shown->onScreen);
    EXPECT_TRUE(manager->isInterstitialShowed);
    EXPECT_EQ(calls, 0) << "the callback waits for the close";
    EXPECT_EQ(events->names, std::vector<std::string>{"InterstitialAd_Show"});

    shown->Close();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->isInterstitialShowed);
    EXPECT_EQ(shown->destroyCount, 1);
    AdvanceSeconds(AdmobManager::kInterstitialRequestDelay - 0.1);
    EXPECT_EQ(fake->interstitials.size(), 1u);
    AdvanceSeconds(0.2);
    ASSERT_EQ(fake->interstitials.size(), 2u);
    EXPECT_EQ(fake->LastInterstitial()->loadCount, 1);
    EXPECT_TRUE(manager->interstitial.get() == fake->LastInterstitial());
}

TEST_F(AdmobManagerTest, InterstitialWithoutALoadRunsTheCallbackAtOnceAndLogsNothing) {
    AdmobManager* manager = Start();  // loads stay pending
    int calls = 0;
    manager->ShowInterstitialAd([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake->LastInterstitial()->showCount, 0);
    EXPECT_TRUE(events->names.empty());
    manager->ShowInterstitialAd(nullptr);  // no callback: nothing to run, nothing breaks
}

TEST_F(AdmobManagerTest, RemovedAdsSkipALoadedInterstitial) {
    AdmobManager* manager = StartLoaded();
    // Sets the field directly instead of calling RemoveAds(), which would log its own event and
    // spoil the check for an empty event list.
    manager->removeAds = true;
    int calls = 0;
    manager->ShowInterstitialAd([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake->LastInterstitial()->showCount, 0);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(AdmobManagerTest, ASecondShowBeforeTheCloseReplacesTheCallback) {
    AdmobManager* manager = StartLoaded();
    std::vector<std::string> ran;
    manager->ShowInterstitialAd([&] { ran.push_back("first"); });
    // The shown ad's load is used up, so the second show finds nothing loaded and runs its own
    // callback at once; it also replaces the stored one, which the close then runs.
    manager->ShowInterstitialAd([&] { ran.push_back("second"); });
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    fake->interstitials.front()->Close();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"})) << "never the first";
}

TEST_F(AdmobManagerTest, AFailedInterstitialIsNotRetriedUntilTheServiceStartsAgain) {
    fake->loadOutcome = FakeLoadOutcome::Fail;
    AdmobManager* manager = Start();
    // Far longer than the renewal delay that follows a close, so a retry after the failed load
    // would have been seen.
    AdvanceSeconds(30.0);
    EXPECT_EQ(fake->interstitials.size(), 1u);
    EXPECT_EQ(fake->LastInterstitial()->loadCount, 1);
    int calls = 0;
    manager->ShowInterstitialAd([&] { ++calls; });
    manager->ShowInterstitialAd([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fake->interstitials.size(), 1u) << "a show does not request";

    // Requests everything anew: the interstitial count goes from 1 to 2, and the old banner is
    // destroyed as its successor is made.
    manager->Initialize();  // the network came back
    EXPECT_EQ(fake->interstitials.size(), 2u);
    EXPECT_EQ(fake->banners.size(), 2u);
    EXPECT_EQ(fake->banners.front()->destroyCount, 1) << "the replaced banner leaves the screen";
}

// ---- rewarded video ----

TEST_F(AdmobManagerTest, RewardedCallbackRunsWithTrueOnTheRewardOnly) {
    AdmobManager* manager = StartLoaded();
    ASSERT_TRUE(manager->IsRewardedVideoAvailable());
    // A list instead of a flag, so a second call at the close would be noticed as well as a wrong
    // value.
    std::vector<bool> results;
    manager->ShowRewardedVideoAd([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(events->names, std::vector<std::string>{"RewardedVideoAd_Show"});
    EXPECT_FALSE(manager->IsRewardedVideoAvailable()) << "the load is used up";
    auto* video = fake->LastRewarded();
    video->EarnReward();
    EXPECT_EQ(results, std::vector<bool>{true}) << "at the reward, before the close";
    EXPECT_FALSE(manager->isRewardedVideoCompleted);
    video->Close();
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdmobManagerTest, RewardedVideoClosedWithoutRewardNeverCallsAndRenewsAfterFiveSeconds) {
    AdmobManager* manager = StartLoaded();
    int calls = 0;
    manager->ShowRewardedVideoAd([&](bool) { ++calls; });
    fake->LastRewarded()->Close();
    EXPECT_EQ(calls, 0);
    AdvanceSeconds(AdmobManager::kRewardedVideoRequestDelay - 0.1);
    EXPECT_EQ(fake->rewardedAds.size(), 1u);
    AdvanceSeconds(0.2);
    ASSERT_EQ(fake->rewardedAds.size(), 2u);
    EXPECT_EQ(fake->LastRewarded()->loadCount, 1);
    EXPECT_TRUE(manager->IsRewardedVideoAvailable());

    // The fresh video has fresh subscriptions: its reward reaches the next callback.
    manager->ShowRewardedVideoAd([&](bool) { calls += 10; });
    fake->LastRewarded()->EarnReward();
    EXPECT_EQ(calls, 10);
}

TEST_F(AdmobManagerTest, RewardedShowWithoutALoadedVideoDoesNothingAtAll) {
    AdmobManager* manager = Start();
    std::vector<bool> results;
    // Unlike an interstitial, a missing video does not run the callback, since no reward was
    // earned; callers should check availability first.
    manager->ShowRewardedVideoAd([&](bool earned) { results.push_back(earned); });
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(manager->rewardedVideoCallback) << "not stored either";
    EXPECT_EQ(fake->LastRewarded()->showCount, 0);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(AdmobManagerTest, AFailedRewardedVideoIsAskedForAgainAfterFiveSeconds) {
    struct Case {
        const char* name;
        bool failShow;  // false: the load fails
    };
    // The rounds share one manager and depend on their order: "failed show" needs the loaded video
    // that the round before it left behind.
    AdmobManager* manager = Start();
    for (const Case& c : {Case{"failed load", false}, Case{"failed show", true},
                          Case{"failed load again", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<bool> results;
        if (c.failShow) {
            ASSERT_TRUE(manager->IsRewardedVideoAvailable());
            manager->ShowRewardedVideoAd([&](bool earned) { results.push_back(earned); });
            fake->LastRewarded()->FailShow();
            EXPECT_EQ(results, std::vector<bool>{false}) << "the waiting press hears of it";
            EXPECT_FALSE(manager->rewardedVideoCallback);
        } else {
            fake->loadOutcome = FakeLoadOutcome::Fail;
            manager->InitializeRewardedVideoAd();  // the load fails at once
        }
        // Counted after the failure, so that exactly one more video proves a single retry.
        const std::size_t made = fake->rewardedAds.size();
        EXPECT_FALSE(manager->IsRewardedVideoAvailable());
        // Switched back before the delay runs out, so the retry itself gets a loaded video.
        fake->loadOutcome = FakeLoadOutcome::Fill;
        AdvanceSeconds(AdmobManager::kRewardedVideoRequestDelay - 0.1);
        EXPECT_EQ(fake->rewardedAds.size(), made);
        AdvanceSeconds(0.2);
        EXPECT_EQ(fake->rewardedAds.size(), made + 1);
        ASSERT_TRUE(manager->IsRewardedVideoAvailable()) << "the next press can show one";
        manager->ShowRewardedVideoAd([&](bool earned) { results.push_back(earned); });
        fake->LastRewarded()->EarnReward();
        EXPECT_EQ(results.back(), true);
        fake->LastRewarded()->Close();
        // Lets the renewal after the close finish, which leaves a loaded video for the next round.
        AdvanceSeconds(AdmobManager::kRewardedVideoRequestDelay + 0.1);
    }
}

TEST_F(AdmobManagerTest, RewardedVideosStayAvailableWhenAdsAreRemoved) {
    AdmobManager* manager = StartLoaded();
    manager->RemoveAds();
    EXPECT_TRUE(manager->IsRewardedVideoAvailable());
    bool earned = false;
    manager->ShowRewardedVideoAd([&](bool result) { earned = result; });
    fake->LastRewarded()->EarnReward();
    EXPECT_TRUE(earned);
}

// ---- removal and the banner ----

TEST_F(AdmobManagerTest, RemovingAdsHidesTheBannerSavesTheFlagAndLogsOnce) {
    AdmobManager* manager = StartLoaded();
    int subscribers = 0;
    manager->OnRemoveAds.Add([&] { ++subscribers; });
    auto* banner = fake->LastBanner();
    ASSERT_TRUE(banner->OnScreen());

    manager->RemoveAds();
    EXPECT_TRUE(manager->IsAdsRemoved());
    EXPECT_FALSE(banner->OnScreen());
    EXPECT_EQ(subscribers, 1);
    EXPECT_EQ(events->names, std::vector<std::string>{"RemoveAds"});
    const auto stored = engine::Prefs::GetString("CommonData");
    EXPECT_NE(stored.find("\"isAdsRemoved\":true"), std::string::npos) << stored;

    // Compared with the count before the call, because hiding the banner does not reset how often
    // it was shown.
    const int shows = banner->showCount;
    manager->ShowBannerAd();
    EXPECT_EQ(banner->showCount, shows) << "a removed banner is never shown again";
    // Initialising again after a removal leaves the banner and interstitial counts at 1 and takes
    // the rewarded videos from 1 to 2.
    manager->Initialize();
    EXPECT_EQ(fake->banners.size(), 1u);
    EXPECT_EQ(fake->interstitials.size(), 1u);
    EXPECT_EQ(fake->rewardedAds.size(), 2u) << "only the rewarded video is requested";
}

TEST_F(AdmobManagerTest, BannerOperationsWithoutABannerDoNothing) {
    // Only the instance exists, without a start, so there is no banner; the three calls must
    // neither create one nor log anything.
    AdmobManager* manager = AdmobManager::Instance();
    manager->ShowBannerAd();
    manager->HideBannerAd();
    manager->DestroyBannerAd();
    EXPECT_TRUE(fake->banners.empty());
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(AdmobManagerTest, TheBannerComponentShowsTheBannerWhenItStarts) {
    AdmobManager* manager = StartLoaded();
    auto* banner = fake->LastBanner();
    // A loaded banner is already on screen, so it is hidden first; otherwise the final check would
    // pass without the component.
    manager->HideBannerAd();
    engine().CreateObject("Canvas")->AddComponent<tumblix::ShowBannerAd>();
    // Gives the new component the frame in which it starts.
    Tick();
    EXPECT_TRUE(banner->OnScreen());
    EXPECT_EQ(banner->showCount, 1);
}

TEST_F(AdmobManagerTest, EventsOfAnAdThatOutlivesTheManagerReachNothing) {
    AdmobManager* manager = StartLoaded();
    manager->ShowInterstitialAd(nullptr);
    // Shares ownership of the ad, so it survives the manager's destruction and can still raise its
    // close event.
    const std::shared_ptr<services::ads::FakeInterstitialAd> kept = fake->interstitials.back();
    engine().DestroyImmediate(manager->gameObject());
    kept->Close();  // would reach a dead manager without the weak binding
    fake->LastRewarded()->EarnReward();
    // Longer than the interstitial renewal delay, so a request scheduled by the late close would
    // have added a second ad.
    AdvanceSeconds(2.0);
    EXPECT_EQ(fake->interstitials.size(), 1u);
}

}  // namespace
