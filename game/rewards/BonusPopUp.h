#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/presentation/PopUpBase.h"

namespace engine {
class Image;
}

namespace tumblix {

/// Celebrates a full bonus meter: the gift grows in, then shakes while the flare turns. Both
/// answers record the cycle and start the next; neither grants anything.
class BonusPopUp : public PopUpBase {
  public:
    static constexpr float kGiftGrowDuration = 1.0f;
    static constexpr float kGiftShakeDuration = 1.0f;
    static constexpr float kGiftShakeStrength = 10.0f;
    static constexpr float kFlareTurnDuration = 9.0f;

    engine::Ref<engine::Image> giftIcon;
    engine::Ref<engine::Image> flare;

    /// Logs "ClaimButtonClicked", records a claim, closes.
    void ClaimButtonClicked();
    /// Logs "ContinueButtonClicked", records a decline, closes.
    void ContinueButtonClicked();

    std::string ClassName() const override { return "BonusPopUp"; }

  protected:
    void OnStart() override;

  private:
    engine::Routine Opening();
};

}  // namespace tumblix
