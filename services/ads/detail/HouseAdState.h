#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "services/ads/AdErrorEventArgs.h"
#include "services/ads/AdEventArgs.h"
#include "services/ads/HouseAdSettings.h"
#include "services/ads/detail/HouseFullScreenAd.h"

namespace engine {
class Engine;
}

namespace services::ads::detail {

/// What the local service and its ad objects share. The ads hold it weakly, so an ad that
/// outlives its service goes quiet instead of touching a dead one.
struct HouseAdState {
    /// The engine the cards are built in and the timers run on; outlives the service.
    engine::Engine* engine = nullptr;
    /// Sanitized settings.
    HouseAdSettings settings{};
    /// The fill draw, seeded from the settings.
    std::mt19937 fillDraw{};
    /// Initialize() ran.
    bool initialized = false;
    /// The app id of the last Initialize().
    std::string appId{};
    /// Full-window ads wait for an answer instead of counting down by themselves.
    bool answeredByScript = false;
    /// The words of the rewarded card's countdown (LocalAdService::SetCountdownWords).
    std::function<std::string(int secondsLeft)> countdownWords{};
    /// The full-window ad on screen (kept alive while it is up), or null.
    std::shared_ptr<HouseFullScreenAd> onScreen{};
    /// Loads asked for so far.
    int loadCount = 0;
    /// Engine time (unscaled) when the service started, and the play seconds of the install
    /// before it (from the preferences).
    double clockStart = 0.0;
    double earlierPlaySeconds = 0.0;
    /// Play seconds of the install when the last interstitial opened; negative: none yet.
    double lastInterstitialAt = -1.0;

    /// Preferences key of the install's play seconds.
    static constexpr const char* kPlaySecondsKey = "HouseAdsPlaySeconds";
    /// Seconds of play of this install so far.
    double PlaySeconds() const;
    /// True while the frequency cap holds interstitials back (install grace or interval).
    bool InterstitialCapped() const;
    /// Writes the install's play seconds to the preferences (saved with the next save).
    void KeepPlaySeconds() const;

    /// The outcome of a load asked for now: empty when an ad fills it, else the error message.
    std::string DecideLoad(std::string_view unitId);
    /// Runs `event` on the main thread after `seconds` of unscaled time, through the engine's
    /// main-thread queue (so it never runs inside the call that caused it).
    void DeliverAfter(float seconds, std::function<void()> event);
    /// Runs `event` through the main-thread queue in the next frame.
    void Deliver(std::function<void()> event);
};

/// The load every house ad kind shares: the fill is drawn now and answered after the load
/// delay through the main-thread queue, raising `failedToLoad` or, after `filled(ad)`, `loaded`.
/// Each load counts up the ad's `generation` member; an answer is dropped when the ad is gone,
/// a newer load has started, or `stale(ad)` holds (the ad was destroyed).
template <class Ad, class Stale, class Filled>
void LoadHouseAd(HouseAdState& state, std::string_view unitId, Ad& ad, int Ad::*generation,
                 Stale stale, Filled filled) {
    const int load = ++(ad.*generation);
    std::string error = state.DecideLoad(unitId);
    std::weak_ptr<Ad> self = ad.weak_from_this();
    state.DeliverAfter(state.settings.loadDelay,
                       [self, load, generation, stale, filled, error = std::move(error)] {
                           const std::shared_ptr<Ad> live = self.lock();
                           if (!live || load != (*live).*generation || stale(*live)) return;
                           if (!error.empty()) {
                               live->failedToLoad.Raise(*live, AdErrorEventArgs{error});
                               return;
                           }
                           filled(*live);
                           live->loaded.Raise(*live, AdEventArgs{});
                       });
}

}  // namespace services::ads::detail
