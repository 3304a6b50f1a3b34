#pragma once

#include <string>

#include "game/ads/InterstitialPacing.h"

namespace tumblix {

/// Settings provider of the AdMob manager: which ad kinds are switched on, the service's app
/// id, the three ad unit ids and where the banner sits.
class IAdmobHelper {
  public:
    virtual ~IAdmobHelper() = default;

    /// The banner is switched on.
    virtual bool EnableBanner() const = 0;
    /// Interstitials are switched on.
    virtual bool EnableInterstitial() const = 0;
    /// Rewarded videos are switched on.
    virtual bool EnableRewardedVideo() const = 0;
    /// The AdMob app id.
    virtual std::string GetAdmobAppId() const = 0;
    /// The banner's ad unit id.
    virtual std::string GetAdmobBannerId() const = 0;
    /// The interstitial's ad unit id.
    virtual std::string GetAdmobInterstitialId() const = 0;
    /// The rewarded video's ad unit id.
    virtual std::string GetAdmobRewardedVideoId() const = 0;
    /// The banner position in the ad service's numbering (0 top, 1 bottom, ... 6 centre).
    virtual int GetBannerAtPosition() const = 0;
    /// How far apart interstitials stand; default the game's pacing.
    virtual InterstitialPacingSettings GetInterstitialPacing() const { return {}; }
};

}  // namespace tumblix
