#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// How far apart the game's interstitials stand, beside the rule of which wins ask for one
/// (LevelCompletedPopUp::ShowsInterstitial) and the ad service's own frequency cap. Read from
/// the object "AdPacing" of "Settings/Services.json"; the defaults are the game's.
struct InterstitialPacingSettings {
    /// Seconds after any full-window ad (interstitial or rewarded video, from its opening and
    /// again from its close) in which no interstitial shows; default 120.
    double quietSeconds = 120.0;
    /// Won levels from one interstitial to the next one that follows a win: a win shows one
    /// only when this many levels were won since the last (this one counted); default 3.
    std::int32_t wonLevelsPerInterstitial = 3;
    /// Seconds from one interstitial going on screen to the next one; default 180, so that a
    /// run shows at most a third of one a minute (the goal is at most 0.35), whatever the
    /// player's pace: the quiet and the won levels alone let a quick player see one every
    /// two minutes or so.
    double interstitialSpacingSeconds = 180.0;

    /// The read fields, with their JSON keys, in order.
    static constexpr auto Fields() {
        return std::tuple{
            ENGINE_JSON_FIELD(InterstitialPacingSettings, quietSeconds),
            ENGINE_JSON_FIELD(InterstitialPacingSettings, wonLevelsPerInterstitial),
            ENGINE_JSON_FIELD(InterstitialPacingSettings, interstitialSpacingSeconds)};
    }
};

/// The pacing state of one run: when the last full-window ad was on screen and how many levels
/// were won since the last interstitial. Times are seconds of one clock (the engine's unscaled
/// time in the game); the caller passes them, so the rules are plain to test.
class InterstitialPacing {
  public:
    /// Pacing by `settings`; a fresh run has shown no ad and may show one at its first asking
    /// win.
    explicit InterstitialPacing(InterstitialPacingSettings settings = {});

    /// A full-window ad opened or closed at `now`: the quiet runs from the later of the two.
    void FullWindowAd(double now);
    /// An interstitial went on screen at `now`: the won-level count starts again.
    void InterstitialShown(double now);
    /// A level was won.
    void LevelWon();
    /// True when an interstitial may show at `now`: outside the quiet after a full-window ad
    /// and the spacing after the last interstitial.
    bool Allows(double now) const;
    /// True when the win just counted may show an interstitial at `now`: Allows(now) and enough
    /// levels won since the last interstitial.
    bool AllowsAfterWin(double now) const;
    /// The settings in use.
    const InterstitialPacingSettings& settings() const { return settings_; }

  private:
    InterstitialPacingSettings settings_;
    std::optional<double> lastFullWindowAd_;
    std::optional<double> lastInterstitial_;
    std::int32_t wonSinceInterstitial_;
};

}  // namespace tumblix
