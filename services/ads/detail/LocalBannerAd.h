#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "services/ads/IBannerAd.h"
#include "services/ads/detail/HouseAdState.h"

namespace services::ads::detail {

/// The house banner: a strip across the window (HouseAdCards::BuildBanner) from its successful
/// load until Hide() or Destroy().
class LocalBannerAd final : public IBannerAd, public std::enable_shared_from_this<LocalBannerAd> {
  public:
    LocalBannerAd(std::weak_ptr<HouseAdState> state, std::string unitId, AdSize size,
                  AdPosition position);
    ~LocalBannerAd() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    const std::string& unitId() const override { return unitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    /// True while the strip is on screen.
    bool visible() const { return static_cast<bool>(strip_); }

  private:
    void Attach();
    void Detach();

    std::weak_ptr<HouseAdState> state_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int loadGeneration_ = 0;
    engine::Ref<engine::SceneObject> strip_;
};

}  // namespace services::ads::detail
