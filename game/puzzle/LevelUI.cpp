/*
 * Fills the level label once at start, and leaves it untouched when the label or the selected
 * level is absent.
 */
#include "game/puzzle/LevelUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "game/progress/GameManager.h"

namespace tumblix {

void LevelUI::OnStart() {
    const LevelInfo* level = GameManager::Instance()->selectedLevel;
    if (!currentLevel || !level) return;
    // A translated label takes the number as its "level" parameter.
    auto* localized = currentLevel->gameObject()->GetComponent<LocalizedUI>();
    // Without both a LocalizedUI on the label and an active manager, the fixed prefix below is
    // used.
    if (localized && LocalizationManager::IsManagerActive()) {
        localized->RefreshText("", std::vector<std::string>{"level", std::to_string(level->Id)});
        return;
    }
    currentLevel->SetText(kPrefix + std::to_string(level->Id));
}

}  // namespace tumblix
