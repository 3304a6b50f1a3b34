#pragma once

#include <tuple>

#include "engine/json/Field.h"

namespace services::ads {

/// How the local house-ad service behaves, read from the settings file (object "HouseAds").
/// Out-of-range values are brought into range by Sanitized().
struct HouseAdSettings {
    /// Share of loads that get an ad, 0..1; default 1 (every load fills).
    float fillRate = 1.0f;
    /// Seconds (unscaled) from a load to its loaded or failed event; default 1.
    float loadDelay = 1.0f;
    /// Every load fails with "No fill" when true; default false.
    bool failLoads = false;
    /// Seconds the house rewarded video counts down before it pays and closes; default 5.
    float rewardedSeconds = 5.0f;
    /// Seed of the fill draw, so a run repeats; default 1.
    int seed = 1;
    /// Frequency cap, as an ad network's console sets one: seconds of play that must pass
    /// after an interstitial before the next one is available; default 0 (no cap).
    float interstitialMinInterval = 0.0f;
    /// Seconds of play of a fresh install before its first interstitial; default 0.
    float interstitialInstallGrace = 0.0f;

    /// A copy with fillRate clamped to 0..1 and negative durations (and caps) raised to 0
    /// (rewardedSeconds to at least 1, so the countdown shows).
    HouseAdSettings Sanitized() const {
        HouseAdSettings s = *this;
        if (!(s.fillRate >= 0.0f)) s.fillRate = 0.0f;  // NaN too
        if (s.fillRate > 1.0f) s.fillRate = 1.0f;
        if (!(s.loadDelay >= 0.0f)) s.loadDelay = 0.0f;
        if (!(s.rewardedSeconds >= 1.0f)) s.rewardedSeconds = 1.0f;
        if (!(s.interstitialMinInterval >= 0.0f)) s.interstitialMinInterval = 0.0f;
        if (!(s.interstitialInstallGrace >= 0.0f)) s.interstitialInstallGrace = 0.0f;
        return s;
    }

    /// The persisted (or read) fields, with their JSON keys, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(HouseAdSettings, fillRate),
                          ENGINE_JSON_FIELD(HouseAdSettings, loadDelay),
                          ENGINE_JSON_FIELD(HouseAdSettings, failLoads),
                          ENGINE_JSON_FIELD(HouseAdSettings, rewardedSeconds),
                          ENGINE_JSON_FIELD(HouseAdSettings, seed),
                          ENGINE_JSON_FIELD(HouseAdSettings, interstitialMinInterval),
                          ENGINE_JSON_FIELD(HouseAdSettings, interstitialInstallGrace)};
    }
};

}  // namespace services::ads
