/*
 * Creates the fake ads and keeps a shared pointer to each, so an ad outlives the game's own
 * release of it.
 */
#include "services/ads/FakeAdService.h"

namespace services::ads {

std::shared_ptr<IBannerAd> FakeAdService::CreateBanner(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    // The outcome is copied into the ad here; changing the service's loadOutcome later affects
    // only ads made after that.
    banners.push_back(std::make_shared<FakeBannerAd>(unitId, size, position, loadOutcome));
    return banners.back();
}

std::shared_ptr<IInterstitialAd> FakeAdService::CreateInterstitial(const std::string& unitId) {
    interstitials.push_back(std::make_shared<FakeInterstitialAd>(unitId, loadOutcome));
    return interstitials.back();
}

std::shared_ptr<IRewardedAd> FakeAdService::CreateRewarded(const std::string& unitId) {
    rewardedAds.push_back(std::make_shared<FakeRewardedAd>(unitId, loadOutcome));
    return rewardedAds.back();
}

}  // namespace services::ads
