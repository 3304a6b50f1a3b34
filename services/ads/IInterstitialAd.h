#pragma once

#include <string>

#include "services/ads/AdErrorEventArgs.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdEventArgs.h"
#include "services/ads/AdRequest.h"

namespace services::ads {

/// A full-screen interstitial of the ad service for one ad unit. A successful load makes it
/// ready for one Show(); showing uses the load up. `closed` follows when the user dismisses it.
/// After Destroy() nothing shows and no further event is raised. Events arrive on the main
/// thread.
class IInterstitialAd {
  public:
    virtual ~IInterstitialAd() = default;

    /// Starts loading an ad for `request`; `loaded` or `failedToLoad` follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// True while a loaded ad waits to be shown.
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded ad full screen; nothing when none is loaded or after Destroy().
    virtual void Show() = 0;
    /// Ends the ad object for good (and takes it off the screen).
    virtual void Destroy() = 0;

    /// The ad unit id it was made for.
    virtual const std::string& unitId() const = 0;

    /// An ad was loaded.
    AdEvent<IInterstitialAd, AdEventArgs> loaded;
    /// A load failed.
    AdEvent<IInterstitialAd, AdErrorEventArgs> failedToLoad;
    /// The ad went on screen.
    AdEvent<IInterstitialAd, AdEventArgs> opening;
    /// The ad was dismissed.
    AdEvent<IInterstitialAd, AdEventArgs> closed;
    /// The user left the app through the ad.
    AdEvent<IInterstitialAd, AdEventArgs> leftApplication;
};

}  // namespace services::ads
