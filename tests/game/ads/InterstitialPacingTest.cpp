#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/IAdmobHelper.h"
#include "game/ads/InterstitialPacing.h"
#include "game/core/DataManager.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "tests/harness/AdmobTestHelper.h"
#include "tests/harness/EngineHarness.h"

namespace tumblix::test {
namespace {

// ---- the rules on their own ----

/// One step of a pacing story: at `at` seconds something happens, and an asking win (or a
/// restart) at that time is or is not let through.
struct Step {
    enum Kind { Win, Restart, InterstitialShown, FullWindowAd } kind;
    double at;
    bool allowed;  // for Win and Restart: whether the ad may show
};

struct PacingCase {
    const char* name;
    std::vector<Step> steps;
};

class InterstitialPacingRules : public ::testing::TestWithParam<PacingCase> {};

TEST_P(InterstitialPacingRules, QuietSpacingAndWonLevelsPerInterstitial) {
    InterstitialPacing pacing;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + " at " + std::to_string(step.at));
        switch (step.kind) {
            case Step::Win:
                pacing.LevelWon();
                EXPECT_EQ(pacing.AllowsAfterWin(step.at), step.allowed);
                if (step.allowed) pacing.InterstitialShown(step.at);
                break;
            case Step::Restart:
                EXPECT_EQ(pacing.Allows(step.at), step.allowed);
                if (step.allowed) pacing.InterstitialShown(step.at);
                break;
            case Step::InterstitialShown:
                pacing.InterstitialShown(step.at);
                break;
            case Step::FullWindowAd:
                pacing.FullWindowAd(step.at);
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, InterstitialPacingRules,
    ::testing::Values(PacingCase{"TheFirstAskingWinOfARunShows", {{Step::Win, 10.0, true}}},
                      PacingCase{"ThreeWonLevelsFromOneToTheNext",
                                 {{Step::Win, 0.0, true},
                                  {Step::Win, 200.0, false},
                                  {Step::Win, 400.0, false},
                                  {Step::Win, 600.0, true}}},
                      PacingCase{"NoneWithin120SecondsOfARewardedVideo",
                                 {{Step::FullWindowAd, 100.0, false},  // the video opens
                                  {Step::FullWindowAd, 105.0, false},  // and closes 5 s later
                                  {Step::Win, 117.0, false},           // 12 s after it
                                  {Step::Win, 224.9, false},
                                  {Step::Win, 225.0, true}}},
                      PacingCase{"InterstitialsAtLeast180SecondsApart",
                                 {{Step::Win, 0.0, true},
                                  {Step::Win, 120.0, false},
                                  {Step::Win, 179.9, false},
                                  {Step::Win, 180.0, true}}},
                      PacingCase{"ALongInterstitialsCloseStartsTheQuietAgain",
                                 {{Step::InterstitialShown, 0.0, false},
                                  {Step::FullWindowAd, 100.0, false},  // its close
                                  {Step::Restart, 219.9, false},
                                  {Step::Restart, 220.0, true}}},
                      PacingCase{
                          "ARestartKeepsTheSpacingAndStartsTheWonLevelsAgain",
                          {{Step::Win, 0.0, true},
                           {Step::Restart, 60.0, false},
                           {Step::Restart, 180.0, true},
                           {Step::Win, 400.0, false},  // one won level since the restart's ad
                           {Step::Win, 500.0, false},
                           {Step::Win, 600.0, true}}},
                      PacingCase{"AnEventOutOfOrderDoesNotShortenTheWait",
                                 {{Step::InterstitialShown, 50.0, false},
                                  {Step::FullWindowAd, 20.0, false},
                                  {Step::Restart, 229.9, false},
                                  {Step::Restart, 230.0, true}}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

// ---- a simulated session through the ad manager, in virtual time ----

/// How a player goes through 30 levels in one run.
struct SessionCase {
    const char* name;
    /// Seconds from a level's start to its win.
    double secondsPerLevel;
    /// Levels in which the player watches a rewarded video (the hint) halfway through.
    std::vector<std::int32_t> rewardedAt;
    /// The levels whose win shows an interstitial.
    std::vector<std::int32_t> expected;
    /// The session is one of a normal pace, which the rate goal is about.
    bool normalPace;
};

/// The ad service's own frequency cap as the shipped settings have it: nothing in the first
/// 180 s of play, then at most one interstitial a minute.
constexpr double kInstallGrace = 180.0;
constexpr double kServiceCap = 60.0;
/// Seconds an interstitial or a rewarded video stays on screen, and from the pop-up's stars to
/// the press of "next".
constexpr double kAdSeconds = 5.0;
constexpr double kPopUpSeconds = 3.0;
constexpr std::int32_t kSessionLevels = 30;

class PacedSession : public ::testing::TestWithParam<SessionCase> {
  protected:
    /// Frames of 0.1 s: the rules' times are whole seconds apart.
    EngineHarness harness{0.1};
    std::shared_ptr<services::ads::FakeAdService> fake =
        std::make_shared<services::ads::FakeAdService>();

    /// Plays the session; returns the levels whose win showed an interstitial and their
    /// times (seconds from the start).
    std::vector<std::pair<std::int32_t, double>> Play(const SessionCase& session) {
        services::ads::AdService::Install(harness.engine(), fake);
        DataManager::Instance();
        AdmobManager* ads = AdmobManager::Instance();
        ads->admobHelper = [] {
            auto helper = std::make_shared<AdmobTestHelper>();
            helper->banner = false;
            return helper;
        }();
        harness.AdvanceSeconds(AdmobManager::kStartDelay + 0.1);
        const double start = engine::Time::unscaledTimeAsDouble();
        std::optional<double> lastShown;
        std::vector<std::pair<std::int32_t, double>> shown;
        for (std::int32_t level = 1; level <= kSessionLevels; ++level) {
            const bool hint = std::find(session.rewardedAt.begin(), session.rewardedAt.end(),
                                        level) != session.rewardedAt.end();
            harness.AdvanceSeconds(session.secondsPerLevel / 2);
            if (hint) {
                fake->LastRewarded()->isLoaded = true;
                ads->ShowRewardedVideoAd([](bool) {});
                harness.AdvanceSeconds(kAdSeconds);
                fake->LastRewarded()->EarnReward();
                fake->LastRewarded()->Close();
            }
            harness.AdvanceSeconds(session.secondsPerLevel / 2);
            // The win: counted when the pop-up opens, asked once its stars have shown.
            ads->CountWonLevel();
            harness.AdvanceSeconds(LevelCompleteStarUI::SecondsToShow(3));
            const double now = engine::Time::unscaledTimeAsDouble() - start;
            if (LevelCompletedPopUp::ShowsInterstitial(level)) {
                // The service fills only outside its own cap.
                const bool capOpen =
                    now >= kInstallGrace && (!lastShown || now - *lastShown >= kServiceCap);
                if (services::ads::FakeInterstitialAd* ad = fake->LastInterstitial())
                    ad->isLoaded = capOpen;
                if (ads->ShowPacedInterstitial(true)) {
                    lastShown = now;
                    shown.emplace_back(level, now);
                    harness.AdvanceSeconds(kAdSeconds);
                    fake->LastInterstitial()->Close();
                }
            }
            harness.AdvanceSeconds(kPopUpSeconds);
        }
        sessionSeconds = engine::Time::unscaledTimeAsDouble() - start;
        return shown;
    }
    double sessionSeconds = 0.0;
};

TEST_P(PacedSession, InterstitialsStandApartAndStayUnderTheRate) {
    const SessionCase& session = GetParam();
    const std::vector<std::pair<std::int32_t, double>> shown = Play(session);
    std::vector<std::int32_t> levels;
    for (const auto& [level, at] : shown) levels.push_back(level);
    EXPECT_EQ(levels, session.expected);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].second - shown[i - 1].second,
                  InterstitialPacingSettings{}.interstitialSpacingSeconds - 1e-6);
        EXPECT_GE(shown[i].first - shown[i - 1].first, 3);
    }
    // The goal: at most 0.35 interstitials a minute once the install grace is over, in a
    // session of a normal pace (a short quick one can fit one more than its minutes earn).
    const double minutes = (sessionSeconds - kInstallGrace) / 60.0;
    const double rate = static_cast<double>(shown.size()) / minutes;
    std::printf("%s: %zu interstitials in %.1f min after the grace: %.2f a minute\n", session.name,
                shown.size(), minutes, rate);
    if (session.normalPace) {
        EXPECT_LE(rate, 0.35);
    }
    EXPECT_LE(rate, 60.0 / InterstitialPacingSettings{}.interstitialSpacingSeconds * 1.25);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PacedSession,
    ::testing::Values(
        // 30 levels in 14 minutes, as a genre player plays them: 28 s a level all in.
        SessionCase{"NormalPace", 28.0 - kPopUpSeconds, {}, {8, 16, 23, 30}, true},
        // The hint's video in level 21 holds level 23 back until 25.
        SessionCase{"NormalPaceWithTwoHints", 28.0 - kPopUpSeconds, {12, 21}, {8, 16, 25}, true},
        SessionCase{"Quick", 12.0, {}, {12, 24}, false},
        SessionCase{"Slow", 50.0, {}, {4, 8, 12, 16, 20, 24, 28}, false}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumblix::test
