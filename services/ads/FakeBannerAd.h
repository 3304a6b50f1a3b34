#pragma once

#include <string>

#include "services/ads/FakeLoadOutcome.h"
#include "services/ads/IBannerAd.h"

namespace services::ads {

/// Scriptable banner for tests: records every call; the test raises the events.
class FakeBannerAd final : public IBannerAd {
  public:
    FakeBannerAd(std::string unitId, AdSize size, AdPosition position, FakeLoadOutcome outcome)
        : loadOutcome(outcome), unitId_(std::move(unitId)), size_(size), position_(position) {}

    /// What LoadAd does; starts as the service's setting.
    FakeLoadOutcome loadOutcome;
    /// Calls so far.
    int loadCount = 0;
    int showCount = 0;
    int hideCount = 0;
    int destroyCount = 0;
    /// The request of the last LoadAd.
    AdRequest lastRequest{};
    /// A load finished.
    bool isLoaded = false;
    /// Not hidden by Hide() since the last Show() (a loaded banner starts shown).
    bool isShown = true;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override { ++destroyCount; }
    const std::string& unitId() const override { return unitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    /// True when the banner would be on screen: loaded, shown, not destroyed.
    bool OnScreen() const { return isLoaded && isShown && destroyCount == 0; }

    /// Finishes a load with an ad (raises loaded).
    void FinishLoad();
    /// Fails a load with `message` (raises failedToLoad).
    void FailLoad(const std::string& message = "No fill");
    /// Raises opening, closed and leftApplication.
    void Open() { opening.Raise(*this, {}); }
    void Close() { closed.Raise(*this, {}); }
    void LeaveApplication() { leftApplication.Raise(*this, {}); }

  private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
};

}  // namespace services::ads
