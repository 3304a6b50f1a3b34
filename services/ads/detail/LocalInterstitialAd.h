#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "services/ads/IInterstitialAd.h"
#include "services/ads/detail/HouseAdState.h"
#include "services/ads/detail/HouseFullScreenAd.h"

namespace services::ads::detail {

/// The house interstitial: a full-window card with a close button. Closing it (the button, or
/// the answers "close", "reward" and "fail") takes it down and raises `closed`.
class LocalInterstitialAd final : public IInterstitialAd,
                                  public HouseFullScreenAd,
                                  public std::enable_shared_from_this<LocalInterstitialAd> {
  public:
    LocalInterstitialAd(std::weak_ptr<HouseAdState> state, std::string unitId);
    ~LocalInterstitialAd() override;

    void LoadAd(const AdRequest& request) override;
    /// Loaded, and not held back by the frequency cap (a capped ad stays loaded for later).
    bool IsLoaded() const override;
    void Show() override;
    void Destroy() override;
    const std::string& unitId() const override { return unitId_; }

    /// "close", "reward" (an interstitial pays nothing, so it only closes) and "fail" (the ad
    /// breaks off; the game sees it closed) all take the card down.
    bool Answer(std::string_view answer) override;

  private:
    void Close();
    void TakeDown();

    std::weak_ptr<HouseAdState> state_;
    std::string unitId_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    int loadGeneration_ = 0;
    engine::Ref<engine::SceneObject> card_;
};

}  // namespace services::ads::detail
