#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/presentation/PopUpBase.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The rating prompt: five stars to touch, a rate button that opens the store page and
/// stops every later prompt, and a close button that puts the prompt off until the next
/// play count of the rule.
class RateUsPopUp : public PopUpBase {
  public:
    /// The rate button's caption colour once a star is touched: (0, 104, 180).
    static constexpr engine::Color kRateTextColor{0.0f, 104.0f / 255.0f, 180.0f / 255.0f, 1.0f};

    /// Index (from 0) of the last star touched; 0 at start.
    int selectedStar = 0;
    /// The filled-star images, first to last.
    std::vector<engine::Ref<engine::SceneObject>> starList;
    /// The rate button; interactable from the first star touch.
    engine::Ref<engine::Button> rateButton;

    /// Opens the prompt over the UI canvas; returns its root.
    static engine::SceneObject* CreateRateUsPopUp();

    /// Lights stars 0..`star` and darkens the rest; makes the rate button interactable.
    void StarClicked(int star);
    /// "RatePopUp_Rate", opens the store page, records the app version as rated, closes.
    void RateButtonClicked();
    /// "RatePopUp_Close", records the total play count in `rateUsValue`, closes.
    void CloseButtonClicked();

    std::string ClassName() const override { return "RateUsPopUp"; }
};

}  // namespace tumblix
