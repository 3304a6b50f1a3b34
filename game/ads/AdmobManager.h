#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "game/ads/IAdmobHelper.h"
#include "game/ads/InterstitialPacing.h"
#include "game/ads/OnRemoveAdsEvent.h"
#include "game/core/SingletonComponent.h"
#include "services/ads/AdErrorEventArgs.h"
#include "services/ads/AdEventArgs.h"
#include "services/ads/IAdService.h"
#include "services/ads/IBannerAd.h"
#include "services/ads/IInterstitialAd.h"
#include "services/ads/IRewardedAd.h"
#include "services/ads/Reward.h"

namespace tumblix {

/// The manager through which the game shows all its ads, served by the ad service installed on
/// the engine (services::ads::AdService): one banner, interstitials at level completion and
/// restarts, and rewarded videos that pay for the hint. Holds the remove-ads state, read from
/// CommonData at start and written (true) by RemoveAds(). Its ids and switches come from the
/// settings provider `admobHelper`, installed by the start-up. Main thread only.
class AdmobManager final : public SingletonComponent<AdmobManager> {
  public:
    /// Seconds (scaled) between the data store being ready and the first requests.
    static constexpr float kStartDelay = 3.0f;
    /// Seconds before a new interstitial is requested after a shown one closed.
    static constexpr float kInterstitialRequestDelay = 1.0f;
    /// Seconds before a new rewarded video is requested after one closed.
    static constexpr float kRewardedVideoRequestDelay = 5.0f;
    /// The message when no settings provider is installed.
    static constexpr const char* kMissingHelperError =
        "AdmobManager --> IAdmobHelper cannot be null";

    /// The banner requested last, or null.
    std::shared_ptr<services::ads::IBannerAd> bannerView;
    /// The interstitial requested last, or null.
    std::shared_ptr<services::ads::IInterstitialAd> interstitial;
    /// The rewarded video requested last, or null.
    std::shared_ptr<services::ads::IRewardedAd> rewardedAd;
    /// Ads removed: banner and interstitials are neither requested nor shown (rewarded videos
    /// are not affected). Once true it stays true.
    bool removeAds = false;
    /// The callback of the last ShowRewardedVideoAd that started a video, or empty.
    std::function<void(bool)> rewardedVideoCallback;
    /// True only from the reward event until the callback has run.
    bool isRewardedVideoCompleted = false;
    /// The settings provider; written by the start-up. Null until then.
    std::shared_ptr<IAdmobHelper> admobHelper;
    /// Run by every RemoveAds() call.
    OnRemoveAdsEvent OnRemoveAds;
    /// True from the moment an interstitial is shown until it closes.
    bool isInterstitialShowed = false;
    /// The callback of the last ShowInterstitialAd, or empty.
    std::function<void()> interstitialCallback;
    /// How far apart interstitials stand in this run; the provider's settings from Initialize()
    /// on. Every full-window ad shown through the manager is recorded on it.
    InterstitialPacing pacing;

    /// Starts the ad service with the app id and requests the kinds switched on: banner and
    /// interstitial unless ads are removed, the rewarded video always. Without a settings
    /// provider it logs kMissingHelperError and does nothing.
    void Initialize();
    /// Creates and loads a new smart banner at the provider's position (the old one is
    /// destroyed first, so only one is ever on screen).
    void RequestBanner();
    /// Shows the banner, unless ads are removed or there is none.
    void ShowBannerAd();
    /// Hides the banner, if there is one.
    void HideBannerAd();
    /// Destroys the banner, if there is one; `bannerView` still refers to it.
    void DestroyBannerAd();
    /// Creates and loads a new interstitial (an old one not on screen is destroyed first).
    void RequestInterstitial();
    /// Waits `sec` seconds (scaled), then RequestInterstitial().
    engine::Routine RequestInterstitialAfterSeconds(float sec);
    /// Stores `callback`; shows a loaded interstitial unless ads are removed (the callback then
    /// runs when it closes), else runs the callback at once. May be empty.
    void ShowInterstitialAd(std::function<void()> callback);
    /// A level was won: counted for the pacing's won levels per interstitial.
    void CountWonLevel() { pacing.LevelWon(); }
    /// An interstitial for a win (`afterWin`) or a restart, held back by the pacing: the quiet
    /// after any full-window ad for both, and the won levels per interstitial after a win.
    /// Held back, it shows nothing and forgets the stored interstitial callback; otherwise as
    /// ShowInterstitialAd(nullptr). True when one went on screen.
    bool ShowPacedInterstitial(bool afterWin);
    /// Runs the stored interstitial callback, if any.
    void NotifyInterstitialCallback();
    /// Destroys the interstitial and requests the next one after 1 second.
    void DestroyInterstitialAd();
    /// Creates a new rewarded video, subscribes to its events and loads it.
    void InitializeRewardedVideoAd();
    /// Loads the current rewarded video with a default request.
    void RequestRewardedVideo();
    /// Waits `sec` seconds (scaled), then InitializeRewardedVideoAd().
    engine::Routine RequestRewardedVideoAfterSeconds(float sec);
    /// Shows a loaded rewarded video and keeps `callback` for the reward; without a loaded
    /// video does nothing at all (the callback is neither kept nor run).
    void ShowRewardedVideoAd(std::function<void(bool)> callback);
    /// True when a rewarded video exists and the service reports it loaded.
    bool IsRewardedVideoAvailable() const;
    /// Runs the rewarded callback with the completion flag, then clears the flag.
    void GiveReward();
    /// Switches ads off for good: flag, CommonData saved at once, OnRemoveAds, banner hidden,
    /// the event "RemoveAds".
    void RemoveAds();
    /// The remove-ads state.
    bool IsAdsRemoved() const { return removeAds; }

    /// A wait that holds once the manager exists and is ready (never without a provider).
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

    /// The events the manager acts on; the others (loaded, failed, opened, left the app) need
    /// nothing and are not subscribed.
    /// Interstitial close: destroy, re-request, run the callback.
    void HandleOnAdClosedInterstitial(services::ads::IInterstitialAd& sender,
                                      const services::ads::AdEventArgs& args);
    /// Rewarded events: the reward pays, the close re-requests after 5 seconds.
    void HandleRewardBasedVideoRewarded(services::ads::IRewardedAd& sender,
                                        const services::ads::Reward& args);
    void HandleRewardBasedVideoClosed(services::ads::IRewardedAd& sender,
                                      const services::ads::AdEventArgs& args);
    /// A failed load asks for a fresh video after 5 seconds, so one failure does not switch
    /// the rewarded videos (and the hint they pay for) off for the rest of the run.
    void HandleRewardBasedVideoFailedToLoad(services::ads::IRewardedAd& sender,
                                            const services::ads::AdErrorEventArgs& args);
    /// A failed show answers the waiting callback with false and asks for a fresh video after
    /// 5 seconds.
    void HandleRewardBasedVideoFailedToShow(services::ads::IRewardedAd& sender,
                                            const services::ads::AdErrorEventArgs& args);

  protected:
    /// Starts the start routine.
    void OnStart() override;

  private:
    engine::Routine StartUp();
    /// The ad service and the provider, or null after logging why there is none.
    std::shared_ptr<services::ads::IAdService> Service(const char* operation) const;
};

}  // namespace tumblix
