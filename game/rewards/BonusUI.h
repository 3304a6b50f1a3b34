#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tumblix {

class BonusData;

/// The bonus meter inside the level-completed pop-up: opens at the points before the level
/// just won and, once RefreshFillAmount runs, fills to the current points; a full meter
/// opens the bonus pop-up and hides itself.
class BonusUI : public engine::Component {
  public:
    static constexpr std::int32_t kPointsForBonus = 8;
    static constexpr float kRefreshDelay = 0.75f;
    static constexpr float kFillDuration = 1.0f;

    /// The gift picture whose fill amount shows progress.
    engine::Ref<engine::Image> giftIcon;
    /// The percentage label ("%" first).
    engine::Ref<engine::Text> percentageText;
    /// "n/8" under the gift; optional.
    engine::Ref<engine::Text> countText;

    /// fill(p) = p / 8 clamped to 0..1.
    static float Fill(std::int32_t points);
    /// "%" followed by the whole percent of `fill`.
    static std::string Label(float fill);

    /// Waits 0.75 s, fills to the current points over 1 s; a full meter opens the bonus
    /// pop-up and hides the widget.
    engine::Routine RefreshFillAmount();

  protected:
    void OnCreate() override;

  private:
    void ShowCount(std::int32_t points);
    std::shared_ptr<BonusData> bonusData;
};

}  // namespace tumblix
