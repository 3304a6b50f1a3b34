#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/HouseAdSettings.h"
#include "services/ads/IAdService.h"

namespace engine {
class Engine;
}

namespace services::ads {

namespace detail {
struct HouseAdState;
}

/// The local ad service: serves house ads in the game window. The banner is a strip across the
/// window (on screen from its load until hidden or destroyed); the interstitial a full-window
/// card with a close button; the rewarded video a full-window card that counts down, then pays
/// the reward and closes (or, when answered by a script, waits for "reward", "close" or
/// "fail"). Loads finish after the settings' delay, fill at the settings' rate (a seeded draw)
/// or fail when failing is switched on; a load before Initialize() or for an ad unit id that is
/// not of the AdMob form fails. Every event arrives through the engine's main-thread queue, in
/// a later frame than the call that caused it. One full-window ad is up at a time.
class LocalAdService final : public IAdService {
  public:
    /// Builds its cards in `engine`, which must outlive the service; `settings` are sanitized.
    LocalAdService(engine::Engine& engine, const HouseAdSettings& settings);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    /// Starts the service; an app id not of the AdMob form is logged as a warning.
    void Initialize(const std::string& appId) override;
    std::shared_ptr<IBannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                            AdPosition position) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<IRewardedAd> CreateRewarded(const std::string& unitId) override;

    /// Full-window ads wait for Answer() instead of counting down (scripted and headless runs);
    /// default off.
    void SetAnsweredByScript(bool on);
    /// Answers the full-window ad on screen: "reward", "close" or "fail" (see the ad kinds).
    /// False when none is up or the answer is unknown.
    bool Answer(std::string_view answer);
    /// True while a full-window ad is on screen.
    bool FullScreenAdShowing() const;
    /// The words of the rewarded card's countdown, asked each time it changes: the seconds
    /// left, or 0 while a script answers the video. Default none: "Reward in N", "Playing".
    void SetCountdownWords(std::function<std::string(int secondsLeft)> words);

    /// True once Initialize() ran.
    bool IsInitialized() const;
    /// The app id of the last Initialize() (empty before).
    const std::string& appId() const;
    /// The settings in use (sanitized).
    const HouseAdSettings& settings() const;
    /// Loads asked for so far, of every kind.
    int loadCount() const;

  private:
    std::shared_ptr<detail::HouseAdState> state_;
};

}  // namespace services::ads
