#pragma once

#include <memory>
#include <string>

#include "services/ads/AdPosition.h"
#include "services/ads/AdSize.h"
#include "services/ads/IBannerAd.h"
#include "services/ads/IInterstitialAd.h"
#include "services/ads/IRewardedAd.h"

namespace services::ads {

/// The mobile ad service as the game uses it: started once with the app id, then makes ad
/// objects for ad unit ids. The caller owns the objects it is given. Main thread only.
class IAdService {
  public:
    virtual ~IAdService() = default;

    /// Starts the service for the app `appId`; a second call starts it again.
    virtual void Initialize(const std::string& appId) = 0;
    /// A new banner for `unitId` of `size` at `position` (not loaded yet).
    virtual std::shared_ptr<IBannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                                    AdPosition position) = 0;
    /// A new interstitial for `unitId` (not loaded yet).
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    /// A new rewarded video for `unitId` (not loaded yet).
    virtual std::shared_ptr<IRewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace services::ads
