#include "game/puzzle/MainUI.h"

#include "engine/core/Log.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void MainUI::RestartButtonClicked() {
    GameManager* game = GameManager::Instance();
    // Once the win is declared the result is recorded: the level-completed pop-up, opening
    // after the bounce, offers the restart. A press before it would count a second play.
    if (game->gameController && game->gameController->IsLevelWon()) return;
    LogManager::LogCustom(LogConstants::EVENT_INGAME_RESTART);
    if (game->selectedLevel == nullptr || !game->gameController) {
        engine::Log::Error("MainUI --> no attempt to restart", ClassName());
        return;
    }
    LevelManager::Instance()->ReportGameResult(game->selectedLevel->Id, false, 0);
    game->gameController->RestartGame(true);
}

}  // namespace tumblix
