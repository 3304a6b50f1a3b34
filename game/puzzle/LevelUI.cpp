#include "game/puzzle/LevelUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/daily/DailyPuzzleManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "game/progress/GameManager.h"

namespace tumblix {

void LevelUI::OnStart() {
    const LevelInfo* level = GameManager::Instance()->selectedLevel;
    if (!currentLevel || !level) return;
    // A translated label takes the number as its "level" parameter.
    auto* localized = currentLevel->gameObject()->GetComponent<LocalizedUI>();
    if (GameManager::Instance()->playingDaily) {
        // The daily puzzle shows its proven par in place of a level number.
        const DailyBoard* board = DailyPuzzleManager::Instance()->Board();
        const std::string par = std::to_string(board ? board->par : 0);
        if (localized && LocalizationManager::IsManagerActive())
            localized->RefreshText(kDailyKey, std::vector<std::string>{"par", par});
        else
            currentLevel->SetText(std::string(kDailyPrefix) + par);
        return;
    }
    if (localized && LocalizationManager::IsManagerActive()) {
        localized->RefreshText("", std::vector<std::string>{"level", std::to_string(level->Id)});
        return;
    }
    currentLevel->SetText(kPrefix + std::to_string(level->Id));
}

}  // namespace tumblix
