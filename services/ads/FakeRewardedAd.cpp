/*
 * Models a rewarded video that goes from load to show to close, with events raised synchronously
 * inside the calls.
 */
#include "services/ads/FakeRewardedAd.h"

namespace services::ads {

void FakeRewardedAd::LoadAd(const AdRequest&) {
    ++loadCount;
    if (loadOutcome == FakeLoadOutcome::Fill) FinishLoad();
    if (loadOutcome == FakeLoadOutcome::Fail) FailLoad();
}

void FakeRewardedAd::Show() {
    ++showCount;
    if (!isLoaded) {
        // Raised inside Show, so the handler runs before Show returns; showCount already includes
        // this attempt.
        FailShow("No video is loaded");
        return;
    }
    isLoaded = false;
    onScreen = true;
}

void FakeRewardedAd::FinishLoad() {
    isLoaded = true;
    loaded.Raise(*this, {});
}

void FakeRewardedAd::FailLoad(const std::string& message) {
    failedToLoad.Raise(*this, AdErrorEventArgs{message});
}

void FakeRewardedAd::FailShow(const std::string& message) {
    failedToShow.Raise(*this, AdErrorEventArgs{message});
}

// Closing grants nothing: a test that wants the reward calls EarnReward itself, and without that
// call it plays a skipped video.
void FakeRewardedAd::Close() {
    onScreen = false;
    closed.Raise(*this, {});
}

}  // namespace services::ads
