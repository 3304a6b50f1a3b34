#pragma once

#include <string>

#include "services/ads/FakeLoadOutcome.h"
#include "services/ads/IRewardedAd.h"

namespace services::ads {

/// Scriptable rewarded video for tests: records every call; the test raises the events. A show
/// of a loaded video uses the load up and marks it on screen until Close(); a show without one
/// raises failedToShow.
class FakeRewardedAd final : public IRewardedAd {
  public:
    FakeRewardedAd(std::string unitId, FakeLoadOutcome outcome)
        : loadOutcome(outcome), unitId_(std::move(unitId)) {}

    /// What LoadAd does; starts as the service's setting.
    FakeLoadOutcome loadOutcome;
    /// Calls so far.
    int loadCount = 0;
    int showCount = 0;
    /// A loaded video waits to be shown.
    bool isLoaded = false;
    /// A show put the video on screen and it has not been closed.
    bool onScreen = false;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return isLoaded; }
    void Show() override;
    const std::string& unitId() const override { return unitId_; }

    /// Finishes a load with a video (raises loaded).
    void FinishLoad();
    /// Fails a load with `message` (raises failedToLoad).
    void FailLoad(const std::string& message = "No fill");
    /// Raises failedToShow with `message`.
    void FailShow(const std::string& message = "The video could not be played");
    /// Raises earnedReward.
    void EarnReward(const Reward& reward = Reward{"Hint", 1.0}) {
        earnedReward.Raise(*this, reward);
    }
    /// Takes the video off the screen and raises closed.
    void Close();
    /// Raises opening.
    void Open() { opening.Raise(*this, {}); }

  private:
    std::string unitId_;
};

}  // namespace services::ads
