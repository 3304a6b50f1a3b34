/*
 * Runs one interstitial from load to close. LoadAd() sets `loaded_` once the shared load delay has
 * passed; Show() spends it, builds the card and takes the shared `onScreen` slot. The card's
 * button and Answer() both end in Close(), which takes the card down and posts `closed`, while
 * Destroy() takes it down without an event. With the service gone, loading and showing do nothing.
 */
#include "services/ads/detail/LocalInterstitialAd.h"

#include <utility>

#include "engine/core/Engine.h"
#include "services/ads/HouseAdCards.h"

namespace services::ads::detail {

LocalInterstitialAd::LocalInterstitialAd(std::weak_ptr<HouseAdState> state, std::string unitId)
    : state_(std::move(state)), unitId_(std::move(unitId)) {}

LocalInterstitialAd::~LocalInterstitialAd() {
    if (engine::SceneObject* card = card_.get()) card->engine()->Destroy(card);
}

bool LocalInterstitialAd::IsLoaded() const {
    if (!loaded_ || destroyed_) return false;
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state) return false;
    // The query has a side effect: asking about a loaded ad also writes the play time to the
    // preferences.
    state->KeepPlaySeconds();
    return !state->InterstitialCapped();
}

void LocalInterstitialAd::LoadAd(const AdRequest&) {
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || destroyed_) return;
    LoadHouseAd(
        *state, unitId_, *this, &LocalInterstitialAd::loadGeneration_,
        [](const LocalInterstitialAd& ad) { return ad.destroyed_; },
        [](LocalInterstitialAd& ad) { ad.loaded_ = true; });
}

void LocalInterstitialAd::Show() {
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || state->engine == nullptr || destroyed_ || !loaded_ || showing_) return;
    if (state->onScreen) return;  // one full-window ad at a time
    // Returns before `loaded_` is spent, so the same load can still be shown when the cap ends. No
    // event tells the game about the refusal.
    if (state->InterstitialCapped()) return;
    state->lastInterstitialAt = state->PlaySeconds();
    state->KeepPlaySeconds();
    loaded_ = false;  // a load pays for one show
    showing_ = true;
    std::weak_ptr<LocalInterstitialAd> self = weak_from_this();
    // The button holds the ad weakly, so the card does not keep alive the ad whose destructor
    // removes it.
    card_.Reset(HouseAdCards::BuildInterstitial(*state->engine, [self] {
        if (const std::shared_ptr<LocalInterstitialAd> ad = self.lock()) ad->Close();
    }));
    state->onScreen = shared_from_this();
    state->Deliver([self] {
        const std::shared_ptr<LocalInterstitialAd> ad = self.lock();
        // Checked at delivery, because Destroy() may run between Show() and this event.
        if (ad && !ad->destroyed_) ad->opening.Raise(*ad, AdEventArgs{});
    });
}

void LocalInterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    TakeDown();
}

bool LocalInterstitialAd::Answer(std::string_view answer) {
    if (answer != "close" && answer != "reward" && answer != "fail") return false;
    if (!showing_) return false;
    Close();
    return true;
}

void LocalInterstitialAd::Close() {
    if (!showing_) return;
    const std::shared_ptr<LocalInterstitialAd> self = shared_from_this();  // outlives TakeDown
    TakeDown();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        // The closed event keeps the ad alive until it is delivered: the game may have
        // replaced its reference meanwhile and still waits for this close.
        state->Deliver([self] {
            if (!self->destroyed_) self->closed.Raise(*self, AdEventArgs{});
        });
    }
}

void LocalInterstitialAd::TakeDown() {
    showing_ = false;
    if (engine::SceneObject* card = card_.get()) card->engine()->Destroy(card);
    card_.Reset();
    if (const std::shared_ptr<HouseAdState> state = state_.lock()) {
        // Destroy() also gets here for an ad that is not showing, so the slot is cleared only when
        // it holds this ad and not another one.
        if (state->onScreen.get() == static_cast<HouseFullScreenAd*>(this)) state->onScreen.reset();
    }
}

}  // namespace services::ads::detail
