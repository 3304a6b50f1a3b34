#pragma once

#include <string>

#include "game/ads/IAdmobHelper.h"

namespace tumblix::test {

/// The ad settings a test hands the ad manager: each kind switched as the test sets it, ids of
/// the AdMob form.
class AdmobTestHelper final : public IAdmobHelper {
  public:
    bool banner = true, interstitial = true, rewarded = true;
    int position = 1;

    bool EnableBanner() const override { return banner; }
    bool EnableInterstitial() const override { return interstitial; }
    bool EnableRewardedVideo() const override { return rewarded; }
    std::string GetAdmobAppId() const override { return "ca-app-pub-1111111111111111~2222222222"; }
    std::string GetAdmobBannerId() const override { return "ca-app-pub-1111111111111111/1"; }
    std::string GetAdmobInterstitialId() const override { return "ca-app-pub-1111111111111111/2"; }
    std::string GetAdmobRewardedVideoId() const override { return "ca-app-pub-1111111111111111/3"; }
    int GetBannerAtPosition() const override { return position; }
};

}  // namespace tumblix::test
