#pragma once

#include <string>

#include "services/ads/FakeLoadOutcome.h"
#include "services/ads/IInterstitialAd.h"

namespace services::ads {

/// Scriptable interstitial for tests: records every call; the test raises the events. A show
/// of a loaded ad uses the load up and marks it on screen until Close().
class FakeInterstitialAd final : public IInterstitialAd {
  public:
    FakeInterstitialAd(std::string unitId, FakeLoadOutcome outcome)
        : loadOutcome(outcome), unitId_(std::move(unitId)) {}

    /// What LoadAd does; starts as the service's setting.
    FakeLoadOutcome loadOutcome;
    /// Calls so far.
    int loadCount = 0;
    int showCount = 0;
    int destroyCount = 0;
    /// A loaded ad waits to be shown.
    bool isLoaded = false;
    /// A show put the ad on screen and it has not been closed.
    bool onScreen = false;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return isLoaded; }
    void Show() override;
    void Destroy() override { ++destroyCount; }
    const std::string& unitId() const override { return unitId_; }

    /// Finishes a load with an ad (raises loaded).
    void FinishLoad();
    /// Fails a load with `message` (raises failedToLoad).
    void FailLoad(const std::string& message = "No fill");
    /// Takes the ad off the screen and raises closed.
    void Close();
    /// Raises opening and leftApplication.
    void Open() { opening.Raise(*this, {}); }
    void LeaveApplication() { leftApplication.Raise(*this, {}); }

  private:
    std::string unitId_;
};

}  // namespace services::ads
