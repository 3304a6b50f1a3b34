#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The goal in sight: the level's three-star target beside the move counter ("★★★ in N moves",
/// localized) and the player's coins in the top bar. Each text is written when what it shows
/// changes (level, language, coins), checked every frame.
class GoalUI : public engine::Component {
  public:
    /// Localization key of the target; its parameter is "moves".
    static constexpr const char* kGoalKey = "ui.goal.threeStars";

    /// Shows the three-star target; hidden while no level is selected.
    engine::Ref<engine::Text> goalText;
    /// Shows the coin count.
    engine::Ref<engine::Text> coinText;
    /// The coin count's panel; hidden while the inventory has no coin item.
    engine::Ref<engine::SceneObject> coinPanel;

  protected:
    void OnUpdate() override;

  private:
    // What the texts show now; nothing is shown before the first frame.
    bool written_ = false;
    std::int32_t shownTarget_ = 0;
    int shownLanguage_ = 0;
    std::int64_t shownCoins_ = 0;
};

}  // namespace tumblix
