#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The move counter: every 0.25 s its text shows the game controller's move count, and in the
/// frame of a move (or undo) as well, so that the number changes with the drop.
class ScoreboardUI : public engine::Component {
  public:
    /// Seconds between two refreshes.
    static constexpr float kRefreshInterval = 0.25f;

    /// Shows the move count.
    engine::Ref<engine::Text> moveCountText;

  protected:
    /// Starts the refresh.
    void OnStart() override;
    /// Writes the count when it differs from the one shown.
    void OnUpdate() override;

  private:
    engine::Routine Refresh();
    /// True when the text does not show the current count (a refresh would change it).
    bool Stale() const;
    std::int32_t shown_ = -1;
};

}  // namespace tumblix
