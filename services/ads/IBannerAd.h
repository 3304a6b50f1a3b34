#pragma once

#include <string>

#include "services/ads/AdErrorEventArgs.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdEventArgs.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdSize.h"

namespace services::ads {

/// A banner of the ad service: made by IAdService::CreateBanner for one ad unit, size and
/// position. A banner is on screen from its successful load until Hide() or Destroy(); Show()
/// puts a hidden, loaded banner back. After Destroy() nothing shows it again and no further
/// event is raised. Events arrive on the main thread.
class IBannerAd {
  public:
    virtual ~IBannerAd() = default;

    /// Starts loading an ad for `request`; `loaded` or `failedToLoad` follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Shows the banner (once loaded); nothing after Destroy().
    virtual void Show() = 0;
    /// Takes the banner off the screen; it stays loaded.
    virtual void Hide() = 0;
    /// Ends the banner for good and takes it off the screen.
    virtual void Destroy() = 0;

    /// The ad unit id it was made for.
    virtual const std::string& unitId() const = 0;
    /// The size it was made with.
    virtual AdSize size() const = 0;
    /// The position it was made at.
    virtual AdPosition position() const = 0;

    /// An ad was loaded.
    AdEvent<IBannerAd, AdEventArgs> loaded;
    /// A load failed.
    AdEvent<IBannerAd, AdErrorEventArgs> failedToLoad;
    /// The user opened the ad (tapped it).
    AdEvent<IBannerAd, AdEventArgs> opening;
    /// The opened ad was closed and the user is back in the game.
    AdEvent<IBannerAd, AdEventArgs> closed;
    /// The user left the app through the ad.
    AdEvent<IBannerAd, AdEventArgs> leftApplication;
};

}  // namespace services::ads
