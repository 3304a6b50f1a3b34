#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The level label: "LEVEL - " and the selected level's id, set when the control starts; for
/// the daily puzzle its par.
class LevelUI : public engine::Component {
  public:
    /// Text before the level id.
    static constexpr const char* kPrefix = "LEVEL - ";
    /// The daily puzzle's label: its key ("par" parameter) and the untranslated text before
    /// the par.
    static constexpr const char* kDailyKey = "ui.game.dailypar";
    static constexpr const char* kDailyPrefix = "DAILY · PAR ";

    /// Shows the level label.
    engine::Ref<engine::Text> currentLevel;

  protected:
    /// Writes the label.
    void OnStart() override;
};

}  // namespace tumblix
