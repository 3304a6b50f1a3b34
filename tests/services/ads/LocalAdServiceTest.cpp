/*
 * Tests the local ad service, which shows house ad cards in place of ads from a network, on an
 * engine in virtual time. A test builds the service with chosen settings, creates an ad, lets a
 * Journal subscribe to its events, then advances frames and compares the journal and the cards in
 * the scene. Full-window ads are ended by a pointer click, by their countdown or by Answer(). The
 * last part covers the frequency cap, which counts seconds of play, and the id forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/AdIdForm.h"
#include "services/ads/HouseAdCards.h"
#include "services/ads/LocalAdService.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace {

using services::ads::AdPosition;
using services::ads::AdRequest;
using services::ads::AdSize;
using services::ads::HouseAdCards;
using services::ads::HouseAdSettings;
using services::ads::IBannerAd;
using services::ads::IInterstitialAd;
using services::ads::IRewardedAd;
using services::ads::LocalAdService;

// Both ids have 16 digits, a separator and 10 digits; the separator, '~' for an app and '/' for an
// ad unit, tells them apart.
constexpr const char* kAppId = "ca-app-pub-1234567890123456~1234567890";
constexpr const char* kUnitId = "ca-app-pub-1234567890123456/0987654321";

// Every event of the ads under test, in arrival order ("loaded", "failedToLoad:No fill", ...).
struct Journal {
    std::vector<std::string> events;

    // The handlers hold `this`, so the journal must stay alive and in place while a watched ad can
    // still raise events. Messages are appended after a colon, which lets a test compare outcome
    // and reason as one string.
    void Watch(IBannerAd& ad) {
        ad.loaded.Subscribe([this](IBannerAd&, const auto&) { events.push_back("loaded"); });
        ad.failedToLoad.Subscribe(
            [this](IBannerAd&, const auto& e) { events.push_back("failedToLoad:" + e.message); });
    }
    void Watch(IInterstitialAd& ad) {
        ad.loaded.Subscribe([this](IInterstitialAd&, const auto&) { events.push_back("loaded"); });
        ad.failedToLoad.Subscribe([this](IInterstitialAd&, const auto& e) {
            events.push_back("failedToLoad:" + e.message);
        });
        ad.opening.Subscribe(
            [this](IInterstitialAd&, const auto&) { events.push_back("opening"); });
        ad.closed.Subscribe([this](IInterstitialAd&, const auto&) { events.push_back("closed"); });
    }
    void Watch(IRewardedAd& ad) {
        ad.loaded.Subscribe([this](IRewardedAd&, const auto&) { events.push_back("loaded"); });
        ad.failedToLoad.Subscribe(
            [this](IRewardedAd&, const auto& e) { events.push_back("failedToLoad:" + e.message); });
        ad.failedToShow.Subscribe(
            [this](IRewardedAd&, const auto& e) { events.push_back("failedToShow:" + e.message); });
        ad.opening.Subscribe([this](IRewardedAd&, const auto&) { events.push_back("opening"); });
        ad.earnedReward.Subscribe(
            [this](IRewardedAd&, const auto& r) { events.push_back("earnedReward:" + r.type); });
        ad.closed.Subscribe([this](IRewardedAd&, const auto&) { events.push_back("closed"); });
    }
    // Matches the whole string, suffix included: "earnedReward" alone does not find
    // "earnedReward:Hint".
    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

class LocalAdServiceTest : public tumblix::test::EngineFixture {
  protected:
    LocalAdService& Service(HouseAdSettings settings = {}, bool initialize = true) {
        // A second call builds the new service before the old one is destroyed, and references
        // returned earlier dangle from then on.
        service_ = std::make_unique<LocalAdService>(engine(), settings);
        if (initialize) service_->Initialize(kAppId);
        return *service_;
    }
    // An interstitial (or rewarded video) of the service, loaded and watched.
    template <class Ad>
    std::shared_ptr<Ad> Loaded(std::shared_ptr<Ad> ad) {
        // Watching comes before the load so that a failure is journalled too.
        journal.Watch(*ad);
        ad->LoadAd(AdRequest{});
        // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that
        // returns a value. With settings that keep IsLoaded() false, the wait gives up after 5 s
        // and the test fails here.
        EXPECT_TRUE(AdvanceUntil([&] { return ad->IsLoaded(); }, 5.0));
        // Drops "loaded", so tests compare just what follows. The journal is shared: loading a
        // second ad also wipes what the first has reported.
        journal.events.clear();
        return ad;
    }
    // Null when no object of that name is in the scene, which is how the tests see that a card is
    // gone.
    engine::SceneObject* Card(const char* name) { return engine().Find(name); }

    void TearDown() override {
        // The service is still there during the base tear-down and is released straight after it,
        // not left to the fixture's destructor.
        EngineFixture::TearDown();
        service_.reset();
    }

    Journal journal;
    std::unique_ptr<LocalAdService> service_;
};

// One load and its outcome: `settings` and `initialize` go to Service(), `unitId` to the ad, and
// `expected` is the single journal entry that must result.
struct LoadCase {
    const char* label;
    HouseAdSettings settings;
    bool initialize;
    const char* unitId;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup and prints the label in a failure message
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }
};

class LocalAdServiceLoad : public LocalAdServiceTest,
                           public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LocalAdServiceLoad, ReportsItsOutcomeAfterTheLoadDelay) {
    const LoadCase& c = GetParam();
    LocalAdService& service = Service(c.settings, c.initialize);
    const std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(c.unitId);
    journal.Watch(*ad);
    ad->LoadAd(AdRequest{});
    // Stops 0.1 s short of the delay, then goes 0.1 s past it: for a delay of 2.5 s the journal is
    // read at 2.4 s and 2.6 s. Failures go through the same check, so they must wait out the delay
    // as well.
    AdvanceSeconds(c.settings.loadDelay - 0.1);
    EXPECT_TRUE(journal.events.empty()) << "nothing before the delay";
    AdvanceSeconds(0.2);
    // Comparing the whole vector also rules out a second event.
    EXPECT_EQ(journal.events, std::vector<std::string>{c.expected});
    EXPECT_EQ(ad->IsLoaded(), std::string(c.expected) == "loaded");
}

// Fields left out of the braces keep their defaults, and designated initializers must follow the
// order in which HouseAdSettings declares its fields. A load that is set to fail and a fill rate
// of 0 end in the same "No fill".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LocalAdServiceLoad,
    ::testing::Values(
        LoadCase{"fills", {.loadDelay = 1.0f}, true, kUnitId, "loaded"},
        LoadCase{"longer delay", {.loadDelay = 2.5f}, true, kUnitId, "loaded"},
        LoadCase{"failing loads", {.failLoads = true}, true, kUnitId, "failedToLoad:No fill"},
        LoadCase{"fill rate 0", {.fillRate = 0.0f}, true, kUnitId, "failedToLoad:No fill"},
        LoadCase{"not initialized",
                 {},
                 false,
                 kUnitId,
                 "failedToLoad:The ad service is not initialized"},
        LoadCase{"unit id of the wrong form",
                 {},
                 true,
                 "banner-1",
                 "failedToLoad:Invalid ad unit id \"banner-1\""}));

TEST_F(LocalAdServiceTest, FillRateDrawsFromItsSeedSoRunsRepeat) {
    auto fills = [this](int seed) {
        // A new service for each call starts the random draws again from the seed; going on with
        // the old one would continue its sequence and the two runs would differ.
        LocalAdService& service = Service({.fillRate = 0.5f, .loadDelay = 0.0f, .seed = seed});
        std::vector<bool> outcome;
        for (int i = 0; i < 200; ++i) {
            const std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
            ad->LoadAd(AdRequest{});
            // With no load delay, two frames are enough for the outcome to arrive.
            AdvanceFrames(2);
            outcome.push_back(ad->IsLoaded());
        }
        return outcome;
    };
    const std::vector<bool> first = fills(7);
    EXPECT_EQ(fills(7), first);
    const long filled = std::count(first.begin(), first.end(), true);
    // Half of 200 is 100, with a standard deviation of about 7, so 61 to 139 leaves more than five
    // deviations on either side. The seed is fixed, so the count does not vary from run to run.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(LocalAdServiceTest, OutOfRangeSettingsAreBroughtIntoRange) {
    // A fill rate of 3 becomes 1, a delay of -2 becomes 0, and a video of 0 seconds is raised to
    // 1.
    const HouseAdSettings s =
        Service({.fillRate = 3.0f, .loadDelay = -2.0f, .rewardedSeconds = 0.0f}).settings();
    EXPECT_EQ(s.fillRate, 1.0f);
    EXPECT_EQ(s.loadDelay, 0.0f);
    EXPECT_EQ(s.rewardedSeconds, 1.0f);
}

TEST_F(LocalAdServiceTest, InterstitialCardStaysUpUntilItsCloseButtonIsClicked) {
    LocalAdService& service = Service();
    const std::shared_ptr<IInterstitialAd> ad = Loaded(service.CreateInterstitial(kUnitId));
    ad->Show();
    // Card, flag and spent load are checked before any frame runs: Show() has to change them at
    // once. The journal is read one frame later.
    EXPECT_FALSE(ad->IsLoaded()) << "a load pays for one show";
    ASSERT_NE(Card(HouseAdCards::kInterstitialName), nullptr);
    EXPECT_TRUE(service.FullScreenAdShowing());
    Tick();
    EXPECT_EQ(journal.events, std::vector<std::string>{"opening"});

    // A scene load under the card leaves it up.
    engine::Scenes::Register("Other", [] {});
    engine::Scenes::LoadNow("Other");
    // Three seconds without input show that an interstitial does not close by itself.
    AdvanceSeconds(3.0);
    ASSERT_NE(Card(HouseAdCards::kInterstitialName), nullptr);

    tumblix::test::PointerDriver pointer(harness());
    // The button is looked up just before the click, because the driver aims at the centre of its
    // rectangle. The click takes two frames, and the Tick after it gives the card one more to go
    // away.
    pointer.Click(Card(HouseAdCards::kCloseButtonName));
    Tick();
    EXPECT_EQ(Card(HouseAdCards::kInterstitialName), nullptr);
    EXPECT_FALSE(service.FullScreenAdShowing());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(LocalAdServiceTest, ShowingWithoutALoadedInterstitialDoesNothing) {
    LocalAdService& service = Service();
    const std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
    journal.Watch(*ad);
    ad->Show();
    // A few frames give a queued event time to arrive. Unlike a rewarded ad, an interstitial shown
    // without a load reports nothing.
    AdvanceFrames(3);
    EXPECT_EQ(Card(HouseAdCards::kInterstitialName), nullptr);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(LocalAdServiceTest, TheCountdownSpeaksTheWordsTheGameHandsIn) {
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "answered by a script" : "counting down");
        LocalAdService& service = Service({.rewardedSeconds = 5.0f});
        service.SetAnsweredByScript(scripted);
        // The function is given the seconds left. A scripted card does not count, so it must ask
        // with a value that is not above 0 and gets "Läuft".
        service.SetCountdownWords([](int left) {
            return left > 0 ? "Belohnung in " + std::to_string(left) : std::string("Läuft");
        });
        const std::shared_ptr<IRewardedAd> ad = Loaded(service.CreateRewarded(kUnitId));
        ad->Show();
        auto* countdown = Card(HouseAdCards::kCountdownName);
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(),
                  scripted ? "Läuft" : "Belohnung in 5");
        // A scripted card stays up until it is answered, while the counting one ends by itself
        // within the 6 s that follow.
        if (scripted) service.Answer("close");
        AdvanceSeconds(6.0);
    }
}

TEST_F(LocalAdServiceTest, RewardedCardCountsDownThenPaysAndCloses) {
    LocalAdService& service = Service({.rewardedSeconds = 5.0f});
    const std::shared_ptr<IRewardedAd> ad = Loaded(service.CreateRewarded(kUnitId));
    ad->Show();
    auto* countdown = Card(HouseAdCards::kCountdownName);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(), "Reward in 5");
    // Counting from 5: 2.0 s in, the text says 3; at 4.9 s there is no reward yet; at 5.1 s the
    // countdown is over, and the reward comes before "closed".
    AdvanceSeconds(2.0);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(), "Reward in 3");
    AdvanceSeconds(2.9);
    EXPECT_FALSE(journal.Has("earnedReward:Hint")) << "not before the countdown ends";
    AdvanceSeconds(0.2);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"opening", "earnedReward:Hint", "closed"}));
    EXPECT_EQ(Card(HouseAdCards::kRewardedName), nullptr);
}

TEST_F(LocalAdServiceTest, SkippingTheRewardedCardClosesWithoutTheReward) {
    LocalAdService& service = Service();
    const std::shared_ptr<IRewardedAd> ad = Loaded(service.CreateRewarded(kUnitId));
    ad->Show();
    Tick();
    tumblix::test::PointerDriver pointer(harness());
    pointer.Click(Card(HouseAdCards::kSkipButtonName));
    // The wait leaves time for a reward that a countdown still running after the skip would pay.
    AdvanceSeconds(6.0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"opening", "closed"}));
}

struct AnswerCase {
    const char* answer;
    // What the answer must add to the journal.
    std::vector<std::string> rewardedEvents;  // after "opening"
};

class LocalAdServiceAnswer : public LocalAdServiceTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LocalAdServiceAnswer, ScriptAnswersTheRewardedVideoOnScreen) {
    LocalAdService& service = Service();
    service.SetAnsweredByScript(true);
    const std::shared_ptr<IRewardedAd> ad = Loaded(service.CreateRewarded(kUnitId));
    ad->Show();
    // Time alone must not end a scripted video: after 10 s it is still open and waits for
    // Answer().
    AdvanceSeconds(10.0);
    EXPECT_EQ(journal.events, std::vector<std::string>{"opening"}) << "no countdown of its own";
    EXPECT_TRUE(service.Answer(GetParam().answer));
    AdvanceFrames(2);
    std::vector<std::string> expected{"opening"};
    expected.insert(expected.end(), GetParam().rewardedEvents.begin(),
                    GetParam().rewardedEvents.end());
    EXPECT_EQ(journal.events, expected);
    EXPECT_EQ(Card(HouseAdCards::kRewardedName), nullptr);
    // Answer() returns whether an ad took the answer, so the same word is refused once the card is
    // gone.
    EXPECT_FALSE(service.Answer(GetParam().answer)) << "nothing left on screen";
}

// "reward" pays and then closes, "close" closes without paying, and "fail" reports failedToShow
// with no "closed" after it, even though "opening" was already raised.
INSTANTIATE_TEST_SUITE_P(
    Answers, LocalAdServiceAnswer,
    ::testing::Values(AnswerCase{"reward", {"earnedReward:Hint", "closed"}},
                      AnswerCase{"close", {"closed"}},
                      AnswerCase{"fail", {"failedToShow:The video could not be played"}}));

TEST_F(LocalAdServiceTest, EveryAnswerClosesAnInterstitialAndUnknownAnswersAreRefused) {
    LocalAdService& service = Service();
    for (const char* answer : {"close", "reward", "fail"}) {
        // A new ad for each answer, since a show uses up the load. Loaded() also clears the
        // journal, so each pass starts again at "opening".
        const std::shared_ptr<IInterstitialAd> ad = Loaded(service.CreateInterstitial(kUnitId));
        ad->Show();
        // A refused word leaves the ad up: the next line can still answer it.
        EXPECT_FALSE(service.Answer("maybe"));
        EXPECT_TRUE(service.Answer(answer)) << answer;
        AdvanceFrames(2);
        EXPECT_EQ(journal.events, (std::vector<std::string>{"opening", "closed"})) << answer;
    }
    EXPECT_FALSE(service.Answer("close")) << "no ad on screen";
}

TEST_F(LocalAdServiceTest, OneFullWindowAdAtATime) {
    LocalAdService& service = Service();
    // Both ads are loaded before either is shown, as Loaded() empties the journal they share.
    // Nothing closes the interstitial, so it still holds the screen when the video is asked for.
    const std::shared_ptr<IInterstitialAd> interstitial =
        Loaded(service.CreateInterstitial(kUnitId));
    const std::shared_ptr<IRewardedAd> rewarded = Loaded(service.CreateRewarded(kUnitId));
    interstitial->Show();
    rewarded->Show();
    AdvanceFrames(2);
    // Looks for one entry rather than comparing the whole journal, which also holds the
    // interstitial's "opening".
    EXPECT_TRUE(journal.Has("failedToShow:Another ad is on screen"));
    EXPECT_TRUE(rewarded->IsLoaded()) << "the refused video stays loaded";
    EXPECT_EQ(Card(HouseAdCards::kRewardedName), nullptr);
}

TEST_F(LocalAdServiceTest, RewardedShowWithoutAVideoFailsToShow) {
    LocalAdService& service = Service();
    const std::shared_ptr<IRewardedAd> ad = service.CreateRewarded(kUnitId);
    journal.Watch(*ad);
    ad->Show();
    AdvanceFrames(2);
    // Contrast with the interstitial: here the game is told why nothing appears.
    EXPECT_EQ(journal.events, std::vector<std::string>{"failedToShow:No video is loaded"});
}

TEST_F(LocalAdServiceTest, BannerStripSitsAtTheBottomFromItsLoadUntilHiddenOrDestroyed) {
    LocalAdService& service = Service();
    const std::shared_ptr<IBannerAd> banner =
        service.CreateBanner(kUnitId, AdSize::SmartBanner(), AdPosition::Bottom);
    journal.Watch(*banner);
    // Loading is all a banner needs: the strip appears with the "loaded" event, without a call to
    // Show().
    banner->LoadAd(AdRequest{});
    EXPECT_EQ(Card(HouseAdCards::kBannerName), nullptr) << "nothing until loaded";
    ASSERT_TRUE(AdvanceUntil([&] { return journal.Has("loaded"); }, 5.0));
    engine::SceneObject* strip = engine().Find(std::string(HouseAdCards::kBannerName) + "/Strip");
    ASSERT_NE(strip, nullptr);
    const engine::Rect rect = engine::RectTransform(strip).WorldRect();
    // With its origin in the middle, a canvas 1920 units high has its bottom edge at -960. The
    // strip spans the full width of 1080.
    EXPECT_FLOAT_EQ(rect.yMin(), -960.0f) << "bottom edge of the reference canvas";
    EXPECT_FLOAT_EQ(rect.height, HouseAdCards::kSmartBannerHeight);
    EXPECT_FLOAT_EQ(rect.width, 1080.0f);

    banner->Hide();
    Tick();
    EXPECT_EQ(Card(HouseAdCards::kBannerName), nullptr);
    // Show() after Hide() brings the strip back at once, with no new load; after Destroy() it has
    // no effect.
    banner->Show();
    EXPECT_NE(Card(HouseAdCards::kBannerName), nullptr);
    banner->Destroy();
    banner->Show();
    Tick();
    EXPECT_EQ(Card(HouseAdCards::kBannerName), nullptr) << "a destroyed banner never shows";
}

TEST_F(LocalAdServiceTest, AdsReleasedWhileLoadingGoQuiet) {
    LocalAdService& service = Service();
    int events = 0;
    {
        // The scope drops the test's handles to both ads while their loads are still pending. The
        // interstitial is watched through its event, the banner through its card.
        const std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
        ad->loaded.Subscribe([&](IInterstitialAd&, const auto&) { ++events; });
        ad->LoadAd(AdRequest{});
        const std::shared_ptr<IBannerAd> banner =
            service.CreateBanner(kUnitId, AdSize::SmartBanner(), AdPosition::Top);
        banner->LoadAd(AdRequest{});
    }
    // Longer than the default load delay, so a load that was still alive would have finished by
    // now.
    AdvanceSeconds(3.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Card(HouseAdCards::kBannerName), nullptr);
}

TEST_F(LocalAdServiceTest, ARepeatedLoadCountsOnlyTheNewestOutcome) {
    LocalAdService& service = Service({.loadDelay = 1.0f});
    const std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
    journal.Watch(*ad);
    ad->LoadAd(AdRequest{});
    AdvanceSeconds(0.5);
    // The first load would finish at 1.0 s and the second, begun at 0.5 s, at 1.5 s. The journal
    // is read at 2.5 s, when both would have reported, and must hold one "loaded".
    ad->LoadAd(AdRequest{});
    AdvanceSeconds(2.0);
    EXPECT_EQ(journal.events, std::vector<std::string>{"loaded"});
}

struct IdCase {
    const char* id;
    bool app;
    bool unit;
};

// Each id is put to both checks, so an app id must also fail as a unit id and the other way round.
// The broken ones are each off in one respect: a digit too few or too many, a letter among the
// digits, a wrong separator, a missing prefix, or no text.
TEST(AdIdFormTest, AppAndUnitIdsHaveTheirForms) {
    const std::vector<IdCase> cases{
        {"ca-app-pub-1234567890123456~1234567890", true, false},
        {"ca-app-pub-1234567890123456/1234567890", false, true},
        {"ca-app-pub-123456789012345~1234567890", false, false},    // 15 publisher digits
        {"ca-app-pub-1234567890123456~123456789", false, false},    // 9 id digits
        {"ca-app-pub-1234567890123456/12345678901", false, false},  // 11 id digits
        {"ca-app-pub-12345678901234x6/1234567890", false, false},
        {"ca-app-pub-1234567890123456-1234567890", false, false},
        {"pub-1234567890123456~1234567890", false, false},
        {"", false, false},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(services::ads::AdIdForm::IsAppId(c.id), c.app) << c.id;
        EXPECT_EQ(services::ads::AdIdForm::IsUnitId(c.id), c.unit) << c.id;
    }
}

}  // namespace

namespace services::ads {
namespace {

TEST_F(LocalAdServiceTest, TheFrequencyCapHoldsInterstitialsBackInVirtualTime) {
    // Just the two caps are set; the load delay keeps its default, which is under the 2 s waited
    // below.
    HouseAdSettings capped;
    capped.interstitialMinInterval = 60.0f;
    capped.interstitialInstallGrace = 180.0f;
    LocalAdService& service = Service(capped);
    std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
    journal.Watch(*ad);
    ad->LoadAd(AdRequest{});
    AdvanceSeconds(2.0);
    EXPECT_TRUE(journal.Has("loaded"));
    // A fresh install's first three minutes: loaded, yet none to show; a show does nothing.
    EXPECT_FALSE(ad->IsLoaded());
    // A show that is held back must not use up the load: the same ad becomes ready later without
    // another LoadAd().
    ad->Show();
    EXPECT_FALSE(service.FullScreenAdShowing());
    // About 178 s of the grace are left, so the limit of 200 s is enough. The tolerance below
    // allows for time moving in whole frames.
    ASSERT_TRUE(AdvanceUntil([&] { return ad->IsLoaded(); }, 200.0));
    EXPECT_NEAR(engine().time().unscaledTime, 180.0, 0.05);

    ad->Show();
    ASSERT_TRUE(service.FullScreenAdShowing());
    ASSERT_TRUE(service.Answer("close"));
    Tick();
    // The next one loads at once but is held back for 60 s of play after the last opened.
    ad = service.CreateInterstitial(kUnitId);
    // The 2 s this load is given fall inside the 60 s interval, so about 58 s remain and the 70 s
    // limit covers them.
    ad->LoadAd(AdRequest{});
    AdvanceSeconds(2.0);
    ad->Show();
    EXPECT_FALSE(service.FullScreenAdShowing());
    ASSERT_TRUE(AdvanceUntil([&] { return ad->IsLoaded(); }, 70.0));
    EXPECT_NEAR(engine().time().unscaledTime, 240.0, 0.05);  // 60 s after the one at 180 s
    ad->Show();
    EXPECT_TRUE(service.FullScreenAdShowing());
}

TEST_F(LocalAdServiceTest, TheInstallGraceCountsThePlayOfEarlierRuns) {
    // Stored before the service exists, as an earlier run would have left it.
    engine::Prefs::SetFloat("HouseAdsPlaySeconds", 175.0f);
    HouseAdSettings capped;
    capped.interstitialInstallGrace = 180.0f;
    LocalAdService& service = Service(capped);
    std::shared_ptr<IInterstitialAd> ad = service.CreateInterstitial(kUnitId);
    ad->LoadAd(AdRequest{});
    // Play time reaches 177 s here, still under 180; the further 3.1 s take it to 180.1 and end
    // the grace. The last check shows that the sum is written back to the prefs during play.
    AdvanceSeconds(2.0);
    EXPECT_FALSE(ad->IsLoaded());
    AdvanceSeconds(3.1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_GE(engine::Prefs::GetFloat("HouseAdsPlaySeconds"), 180.0f);
}

TEST_F(LocalAdServiceTest, NegativeCapsReadAsNoCap) {
    HouseAdSettings settings;
    settings.interstitialMinInterval = -5.0f;
    // Comparisons such as `x < 0` are false for NaN, so a plain test for negative values would let
    // it through; Sanitized() must turn it into 0 as well.
    settings.interstitialInstallGrace = std::numeric_limits<float>::quiet_NaN();
    const HouseAdSettings s = settings.Sanitized();
    EXPECT_EQ(s.interstitialMinInterval, 0.0f);
    EXPECT_EQ(s.interstitialInstallGrace, 0.0f);
}

}  // namespace
}  // namespace services::ads
