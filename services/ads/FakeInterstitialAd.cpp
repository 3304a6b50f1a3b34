/*
 * Models an interstitial whose load pays for one show: FinishLoad arms it, Show uses it up, and
 * Close ends it.
 */
#include "services/ads/FakeInterstitialAd.h"

namespace services::ads {

void FakeInterstitialAd::LoadAd(const AdRequest&) {
    ++loadCount;
    if (loadOutcome == FakeLoadOutcome::Fill) FinishLoad();
    if (loadOutcome == FakeLoadOutcome::Fail) FailLoad();
}

void FakeInterstitialAd::Show() {
    ++showCount;
    // Without a load the call is counted, but nothing appears and no event is raised.
    if (!isLoaded) return;
    isLoaded = false;
    onScreen = true;
}

void FakeInterstitialAd::FinishLoad() {
    isLoaded = true;
    loaded.Raise(*this, {});
}

void FakeInterstitialAd::FailLoad(const std::string& message) {
    failedToLoad.Raise(*this, AdErrorEventArgs{message});
}

void FakeInterstitialAd::Close() {
    onScreen = false;
    closed.Raise(*this, {});
}

}  // namespace services::ads
