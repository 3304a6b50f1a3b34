#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace tumblix {

/// The level map's templates: the pop-up "Prefabs/PopUps/LevelMapPopUp" (a dimming layer a tap
/// on which closes it, a window with the title "Levels", the scrolled list, the covers over its
/// ends and a CloseButton) and its cell "Prefabs/LevelMapCell" (number, three stars, lock,
/// current-level ring; won cells violet, the current one green, locked ones grey).
class LevelMapTemplate {
  public:
    static constexpr const char* kCellPath = "Prefabs/LevelMapCell";
    /// Object name of the scrolled list (a script can drag on it).
    static constexpr const char* kListName = "List";
    static constexpr const char* kCloseButton = "CloseButton";
    /// The button that opens the daily puzzle.
    static constexpr const char* kDailyButton = "DailyButton";

    /// Registers the cell's template (the map's own is in PopUpTemplates).
    static void Register();
    /// Builds the map "Prefabs/PopUps/LevelMapPopUp" on its template root.
    static void BuildPopUp(engine::SceneObject& root);
    /// The English text of one of the map's keys (shown until a table is loaded).
    static std::string Text(std::string_view key);
};

}  // namespace tumblix
