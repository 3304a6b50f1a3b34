#pragma once

#include <string>

#include "game/ads/IAdmobHelper.h"
#include "services/ads/AdmobSettings.h"

namespace tumblix {

struct ServiceSettings;

/// The game's settings provider: every ad kind on, the banner at the bottom (1), and the ids
/// of the build from the settings file ("Settings/Services.json", object "AdMob"), with the
/// interstitials' pacing from its object "AdPacing". An id that
/// is not of the AdMob form is logged once, naming the setting; it is still handed on (the ad
/// service then refuses it).
class AdmobHelper final : public IAdmobHelper {
  public:
    /// The banner position the game uses: the bottom of the screen.
    static constexpr int kBannerPosition = 1;

    /// The ids of the resources' settings file.
    AdmobHelper();
    /// The ids of `settings` and the given pacing.
    explicit AdmobHelper(services::ads::AdmobSettings settings,
                         InterstitialPacingSettings pacing = {});

    bool EnableBanner() const override { return true; }
    bool EnableInterstitial() const override { return true; }
    bool EnableRewardedVideo() const override { return true; }
    std::string GetAdmobAppId() const override { return settings_.appId; }
    std::string GetAdmobBannerId() const override { return settings_.bannerId; }
    std::string GetAdmobInterstitialId() const override { return settings_.interstitialId; }
    std::string GetAdmobRewardedVideoId() const override { return settings_.rewardedVideoId; }
    int GetBannerAtPosition() const override { return kBannerPosition; }
    InterstitialPacingSettings GetInterstitialPacing() const override { return pacing_; }

  private:
    /// The ids and the pacing ("AdPacing") of one read of the settings file.
    explicit AdmobHelper(const ServiceSettings& file);

    services::ads::AdmobSettings settings_;
    InterstitialPacingSettings pacing_;
};

}  // namespace tumblix
