#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/FakeBannerAd.h"
#include "services/ads/FakeInterstitialAd.h"
#include "services/ads/FakeLoadOutcome.h"
#include "services/ads/FakeRewardedAd.h"
#include "services/ads/IAdService.h"

namespace services::ads {

/// Scriptable ad service for tests: records Initialize() calls and keeps every ad object it
/// made (so a test can drive an ad the game has already replaced). Events are raised
/// synchronously, inside the test's call.
class FakeAdService final : public IAdService {
  public:
    /// What new ads do when loaded; default Pending (the test finishes each load).
    FakeLoadOutcome loadOutcome = FakeLoadOutcome::Pending;

    void Initialize(const std::string& appId) override { appIds.push_back(appId); }
    std::shared_ptr<IBannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                            AdPosition position) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<IRewardedAd> CreateRewarded(const std::string& unitId) override;

    /// App ids of every Initialize() call, oldest first.
    std::vector<std::string> appIds;
    /// Every ad made, oldest first.
    std::vector<std::shared_ptr<FakeBannerAd>> banners;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials;
    std::vector<std::shared_ptr<FakeRewardedAd>> rewardedAds;

    /// The newest ad of each kind; null when none was made.
    FakeBannerAd* LastBanner() const { return banners.empty() ? nullptr : banners.back().get(); }
    FakeInterstitialAd* LastInterstitial() const {
        return interstitials.empty() ? nullptr : interstitials.back().get();
    }
    FakeRewardedAd* LastRewarded() const {
        return rewardedAds.empty() ? nullptr : rewardedAds.back().get();
    }
};

}  // namespace services::ads
