/*
 * Runs one rewarded video from load to payout. Show() spends the load, builds the card, takes the
 * shared `onScreen` slot and, unless a script answers, starts the Countdown() routine on the
 * engine. The countdown, the skip button and Answer() lead to PayAndClose(), Close() or Fail(),
 * which act only while `showing_` is true, so a show ends once. Each of them takes the card down
 * and posts its events, which reach the game later through the main-thread queue.
 */
#include "services/ads/detail/LocalRewardedAd.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "services/ads/HouseAdCards.h"

namespace services::ads::detail {

namespace {

// One second of the countdown.
constexpr float kTick = 1.0f;

// The countdown's words: the game's when it handed some in, else English (0: a script answers).
std::string CountdownText(const HouseAdState& state, int seconds) {
    if (state.countdownWords) return state.countdownWords(seconds);
    return seconds > 0 ? "Reward in " + std::to_string(seconds) : std::string("Playing");
}

}  // namespace

LocalRewardedAd::LocalRewardedAd(std::weak_ptr<HouseAdState> state, std::string unitId)
    : state_(std::move(state)), unitId_(std::move(unitId)) {}

LocalRewardedAd::~LocalRewardedAd() {
    if (engine::SceneObject* card = card_.get()) card->engine()->Destroy(card);
}

void LocalRewardedAd::LoadAd(const AdRequest&) {
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state) return;
    LoadHouseAd(
        *state, unitId_, *this, &LocalRewardedAd::loadGeneration_,
        [](const LocalRewardedAd&) { return false; },  // a rewarded ad is never destroyed
        [](LocalRewardedAd& ad) { ad.loaded_ = true; });
}

void LocalRewardedAd::Show() {
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || state->engine == nullptr) return;
    std::weak_ptr<LocalRewardedAd> self = weak_from_this();
    const char* refusal = nullptr;
    // Tested first, so a second Show() right after a successful one reports that no video is
    // loaded. It reports the other ad only if a new load has filled meanwhile.
    if (!loaded_)
        refusal = "No video is loaded";
    else if (showing_ || state->onScreen)
        refusal = "Another ad is on screen";
    if (refusal != nullptr) {
        // Unlike the interstitial, a refused show is answered with an event, posted so that it is
        // not raised inside Show().
        state->Deliver([self, message = std::string(refusal)] {
            if (const std::shared_ptr<LocalRewardedAd> ad = self.lock())
                ad->failedToShow.Raise(*ad, AdErrorEventArgs{message});
        });
        return;
    }
    loaded_ = false;  // a load pays for one show
    showing_ = true;
    // Numbers this show, so that a countdown left over from an earlier one can tell it is out of
    // date.
    const int show = ++showCount_;
    engine::Text* countdown = nullptr;
    card_.Reset(HouseAdCards::BuildRewarded(
        *state->engine,
        [self] {
            if (const std::shared_ptr<LocalRewardedAd> ad = self.lock()) ad->Close();
        },
        &countdown));
    countdown_.Reset(countdown);
    state->onScreen = shared_from_this();
    state->Deliver([self] {
        if (const std::shared_ptr<LocalRewardedAd> ad = self.lock())
            ad->opening.Raise(*ad, AdEventArgs{});
    });
    // A script's run starts no routine: the card stays up until Answer() or its skip button ends
    // it.
    if (state->answeredByScript) {
        if (countdown) countdown->SetText(CountdownText(*state, 0));
    } else {
        state->engine->StartRoutine(Countdown(show));
    }
}

engine::Routine LocalRewardedAd::Countdown(int show) {
    // Runs on the engine, not on the ad: it asks through a weak reference every second, so a
    // closed or released ad simply ends it.
    std::weak_ptr<LocalRewardedAd> self = weak_from_this();
    float seconds = 0.0f;
    if (const std::shared_ptr<HouseAdState> state = state_.lock())
        seconds = state->settings.rewardedSeconds;
    else
        co_return;
    // Rounded up to whole ticks: 4.2 seconds shows 5, 4, 3, 2, 1 and pays after five waits.
    for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
        {
            // The inner scope releases these shared pointers before the wait; held across it, they
            // would keep a dropped ad alive for another second.
            const std::shared_ptr<LocalRewardedAd> ad = self.lock();
            // `showing_` alone is not enough. If show 1 is skipped and show 2 opens within the
            // same second, the first routine wakes to a showing ad, but 2 differs from 1 and it
            // ends without paying.
            if (!ad || !ad->showing_ || ad->showCount_ != show) co_return;
            const std::shared_ptr<HouseAdState> state = ad ? ad->state_.lock() : nullptr;
            engine::Text* text = ad->countdown_.get();
            if (text && state) text->SetText(CountdownText(*state, left));
        }
        co_await engine::WaitForRealSeconds(kTick);
    }
    // Looked up again, because the ad may have been closed or released during the last wait.
    const std::shared_ptr<LocalRewardedAd> ad = self.lock();
    if (ad && ad->showing_ && ad->showCount_ == show) ad->PayAndClose();
}

bool LocalRewardedAd::Answer(std::string_view answer) {
    // Comes before the words are compared, so even a known answer returns false when the ad is not
    // up.
    if (!showing_) return false;
    if (answer == "reward") {
        PayAndClose();
    } else if (answer == "close") {
        Close();
    } else if (answer == "fail") {
        Fail();
    } else {
        return false;
    }
    return true;
}

void LocalRewardedAd::PayAndClose() {
    if (!showing_) return;
    const std::shared_ptr<LocalRewardedAd> self = shared_from_this();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        // Posted before Close() posts `closed`, so the reward enters the queue first. Holding the
        // ad strongly lets the reward arrive even if the game has dropped its reference.
        state->Deliver([self] { self->earnedReward.Raise(*self, Reward{kRewardType, 1.0}); });
    }
    Close();
}

void LocalRewardedAd::Close() {
    if (!showing_) return;
    const std::shared_ptr<LocalRewardedAd> self = shared_from_this();  // outlives TakeDown
    TakeDown();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        state->Deliver([self] { self->closed.Raise(*self, AdEventArgs{}); });
    }
}

// Pays nothing and raises `failedToShow` in place of `closed`, so a game waiting for the end of a
// show must listen to both.
void LocalRewardedAd::Fail() {
    if (!showing_) return;
    const std::shared_ptr<LocalRewardedAd> self = shared_from_this();
    TakeDown();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        state->Deliver([self] {
            self->failedToShow.Raise(*self, AdErrorEventArgs{"The video could not be played"});
        });
    }
}

// The caller must hold a shared pointer to the ad: clearing `onScreen` may drop the last other
// one, and the members are still needed afterwards.
void LocalRewardedAd::TakeDown() {
    showing_ = false;
    if (engine::SceneObject* card = card_.get()) card->engine()->Destroy(card);
    card_.Reset();
    countdown_.Reset();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        if (state->onScreen.get() == static_cast<HouseFullScreenAd*>(this)) state->onScreen.reset();
    }
}

}  // namespace services::ads::detail
