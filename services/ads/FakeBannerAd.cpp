/*
 * Counts calls and raises load events on the caller's stack, either from LoadAd itself or when the
 * test finishes the load.
 */
#include "services/ads/FakeBannerAd.h"

namespace services::ads {

void FakeBannerAd::LoadAd(const AdRequest& request) {
    ++loadCount;
    lastRequest = request;
    if (loadOutcome == FakeLoadOutcome::Fill) FinishLoad();
    if (loadOutcome == FakeLoadOutcome::Fail) FailLoad();
}

void FakeBannerAd::Show() {
    ++showCount;
    isShown = true;
}

void FakeBannerAd::Hide() {
    ++hideCount;
    isShown = false;
}

void FakeBannerAd::FinishLoad() {
    isLoaded = true;
    loaded.Raise(*this, {});
}

// Leaves isLoaded alone, so an ad from an earlier load still counts as loaded.
void FakeBannerAd::FailLoad(const std::string& message) {
    failedToLoad.Raise(*this, AdErrorEventArgs{message});
}

}  // namespace services::ads
