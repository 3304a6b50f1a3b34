#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/ads/OnRemoveAdsEvent.h"
#include "game/core/SingletonComponent.h"

namespace tumblix {

/// A second ad manager with settings for the Fyber network, kept idle: once started it
/// reports ads as removed, never shows an ad and answers a rewarded-video request with false.
/// Nothing in the game calls it; every ad goes through AdmobManager. Main thread only.
class AdManager final : public SingletonComponent<AdManager> {
  public:
    /// The error when SetFyberSettings gets an empty value.
    static constexpr const char* kFyberSettingsError =
        "AdManager :: SetFyberSettings :: AppId or ClientSecurityToken can not be null";

    /// Editor switches; read by nothing. Defaults false, true, true, false.
    bool enableBannerAd = false;
    bool enableInterstitialAd = true;
    bool enableRewardedVideoAd = true;
    bool displayBannerAtTop = false;
    /// The remove-ads state of this manager; true once started.
    bool removeAds = false;
    /// Run when ads are removed.
    OnRemoveAdsEvent OnRemoveAds;
    /// Fyber app id and client security token, set by SetFyberSettings; never read, never
    /// logged. Default none.
    std::optional<std::string> fyberAppId;
    std::optional<std::string> fyberClientSecurityToken;

    /// Stores both values; when either is none or empty, logs kFyberSettingsError and keeps
    /// the stored ones.
    void SetFyberSettings(const std::optional<std::string>& appId,
                          const std::optional<std::string>& clientSecurityToken);
    /// Sets removeAds, saves CommonData.isAdsRemoved = true at once, runs OnRemoveAds and logs
    /// "RemoveAds".
    void RemoveAds();
    /// The value of removeAds.
    bool IsAdsRemoved() const { return removeAds; }
    /// Shows nothing; a given callback runs at once with false (no ad was shown), so a caller
    /// never waits for ever.
    void ShowInterstitial(const std::function<void(bool)>& callback);
    /// Runs a given callback at once with false.
    void ShowRewardedVideoAd(const std::function<void(bool)>& callback);
    /// Always false.
    bool IsRewardedVideoAvailable() const { return false; }

    /// A wait that holds once the manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    /// Starts the start routine: waits for the data store, sets removeAds, marks ready.
    void OnStart() override;

  private:
    engine::Routine StartUp();
};

}  // namespace tumblix
