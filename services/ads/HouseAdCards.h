#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "services/ads/AdPosition.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace services::ads {

/// The pictures of the house ads, built as UI in the game window: each card is a root object
/// with its own canvas above the game's, marked to survive scene loads, so an ad stays up while
/// the game scene reloads under it. The caller destroys the root when the ad ends.
class HouseAdCards {
  public:
    /// Canvas order of the banner strip (above the game's canvases).
    static constexpr int kBannerSortingOrder = 900;
    /// Canvas order of the full-window cards (above the banner).
    static constexpr int kFullScreenSortingOrder = 1000;
    /// Height of the smart banner strip in reference pixels (50 points at the 3x density of a
    /// 1080-pixel-wide phone).
    static constexpr float kSmartBannerHeight = 150.0f;
    /// Name of the interstitial's close button (a script can `click` it).
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    /// Name of the rewarded card's skip button: closes without the reward.
    static constexpr const char* kSkipButtonName = "AdSkipButton";
    /// Name of the rewarded card's countdown label.
    static constexpr const char* kCountdownName = "AdCountdown";
    /// Root names of the three cards.
    static constexpr const char* kBannerName = "HouseAd_Banner";
    static constexpr const char* kInterstitialName = "HouseAd_Interstitial";
    static constexpr const char* kRewardedName = "HouseAd_Rewarded";

    /// The banner strip across the window at `position` (full width; corners and centre keep
    /// the full width at their height). Returns its root.
    static engine::SceneObject* BuildBanner(engine::Engine& engine, AdPosition position);
    /// The interstitial card over the whole window; `onClose` runs when its close button is
    /// clicked. Returns its root.
    static engine::SceneObject* BuildInterstitial(engine::Engine& engine,
                                                  std::function<void()> onClose);
    /// The rewarded-video card over the whole window; `onSkip` runs when its skip button is
    /// clicked; `countdown` receives its countdown label (valid while the root lives). Returns
    /// its root.
    static engine::SceneObject* BuildRewarded(engine::Engine& engine, std::function<void()> onSkip,
                                              engine::Text** countdown);
};

}  // namespace services::ads
