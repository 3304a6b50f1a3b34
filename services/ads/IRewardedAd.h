#pragma once

#include <string>

#include "services/ads/AdErrorEventArgs.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdEventArgs.h"
#include "services/ads/AdRequest.h"
#include "services/ads/Reward.h"

namespace services::ads {

/// A rewarded video of the ad service for one ad unit. A successful load makes it ready for one
/// Show(). While it plays, `earnedReward` is raised once the user has watched enough (possibly
/// before `closed`); closing early raises only `closed`. Events arrive on the main thread.
class IRewardedAd {
  public:
    virtual ~IRewardedAd() = default;

    /// Starts loading a video for `request`; `loaded` or `failedToLoad` follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// True while a loaded video waits to be shown.
    virtual bool IsLoaded() const = 0;
    /// Plays the loaded video full screen; without one, `failedToShow` follows.
    virtual void Show() = 0;

    /// The ad unit id it was made for.
    virtual const std::string& unitId() const = 0;

    /// A video was loaded.
    AdEvent<IRewardedAd, AdEventArgs> loaded;
    /// A load failed.
    AdEvent<IRewardedAd, AdErrorEventArgs> failedToLoad;
    /// A show failed (nothing loaded, or the video could not play).
    AdEvent<IRewardedAd, AdErrorEventArgs> failedToShow;
    /// The video went on screen.
    AdEvent<IRewardedAd, AdEventArgs> opening;
    /// The user earned the reward.
    AdEvent<IRewardedAd, Reward> earnedReward;
    /// The video was dismissed.
    AdEvent<IRewardedAd, AdEventArgs> closed;
};

}  // namespace services::ads
