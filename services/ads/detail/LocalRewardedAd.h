#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/ads/IRewardedAd.h"
#include "services/ads/detail/HouseAdState.h"
#include "services/ads/detail/HouseFullScreenAd.h"

namespace services::ads::detail {

/// The house rewarded video: a full-window card that counts down the settings' seconds, then
/// pays the reward and closes. In a scripted run it waits for the script's answer instead:
/// "reward" pays and closes, "close" closes without paying, "fail" takes it down as a failed
/// show. Its skip button closes without paying.
class LocalRewardedAd final : public IRewardedAd,
                              public HouseFullScreenAd,
                              public std::enable_shared_from_this<LocalRewardedAd> {
  public:
    /// What a watched house video pays.
    static constexpr const char* kRewardType = "Hint";

    LocalRewardedAd(std::weak_ptr<HouseAdState> state, std::string unitId);
    ~LocalRewardedAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    const std::string& unitId() const override { return unitId_; }

    bool Answer(std::string_view answer) override;

  private:
    engine::Routine Countdown(int show);
    void PayAndClose();
    void Close();
    void Fail();
    void TakeDown();

    std::weak_ptr<HouseAdState> state_;
    std::string unitId_;
    bool loaded_ = false;
    bool showing_ = false;
    int loadGeneration_ = 0;
    int showCount_ = 0;
    engine::Ref<engine::SceneObject> card_;
    engine::Ref<engine::Text> countdown_;
};

}  // namespace services::ads::detail
