#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The goal in sight: the level's three-star target beside the move counter ("★★★ in N moves",
/// localized) and the player's coins in the top bar. Each text is written when what it shows
/// changes (level, language, coins), checked every frame. A change of the coins (a win's pay, a
/// hint bought, a video's reward) makes the panel pulse and shows the change ("+3", "-10") in
/// place of the coin icon for kCoinDeltaSeconds.
class GoalUI : public engine::Component {
  public:
    /// Seconds the coin change stays shown in place of the icon.
    static constexpr float kCoinDeltaSeconds = 1.5f;
    /// Seconds and strength (a share of the panel's size) of the panel's pulse.
    static constexpr float kCoinPulseSeconds = 0.45f;
    static constexpr float kCoinPulseStrength = 0.25f;
    /// Localization key of the target; its parameter is "moves".
    static constexpr const char* kGoalKey = "ui.goal.threeStars";

    /// Shows the three-star target; hidden while no level is selected.
    engine::Ref<engine::Text> goalText;
    /// Shows the coin count.
    engine::Ref<engine::Text> coinText;
    /// The coin count's panel; hidden while the inventory has no coin item.
    engine::Ref<engine::SceneObject> coinPanel;
    /// The coin icon's label: shows the last change of the coins for a moment, then the icon.
    engine::Ref<engine::Text> coinIconText;

  protected:
    void OnUpdate() override;

  private:
    void ShowCoinChange(std::int64_t change);

    // What the texts show now; nothing is shown before the first frame.
    bool written_ = false;
    std::int32_t shownTarget_ = 0;
    int shownLanguage_ = 0;
    std::int64_t shownCoins_ = 0;
    // Unscaled time at which the change shown goes away.
    double deltaUntil_ = 0.0;
    // The icon while a change is shown in its place; empty at rest.
    std::string icon_;
};

}  // namespace tumblix
