/*
 * Handles the three buttons of the in-game menu. Only restart changes the game: it reports the
 * running attempt as lost and then starts the level over.
 */
#include "game/puzzle/SettingsPopUp.h"

#include "engine/core/Log.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void SettingsPopUp::ContinueButtonClicked() {
    engine::Log::Error("ContinueButtonClicked");
    ClosePopUp();
}

void SettingsPopUp::MainMenuButtonClicked() {
    engine::Log::Error("MainMenuButtonClicked");
}

void SettingsPopUp::RestartButtonClicked() {
    engine::Log::Error("RestartButtonClicked");
    GameManager* game = GameManager::Instance();
    // Both are dereferenced below, so a missing one ends the click with the pop-up still open.
    if (game->selectedLevel == nullptr || !game->gameController) {
        engine::Log::Error("SettingsPopUp --> no attempt to restart", ClassName());
        return;
    }
    // A won attempt's result is recorded: its own pop-up offers the restart.
    if (game->gameController->IsLevelWon()) {
        ClosePopUp();
        return;
    }
    LogManager::LogCustom(LogConstants::EVENT_INGAME_RESTART);
    // Reported before the restart, while the abandoned attempt is still the current one; a won
    // attempt has already returned above and is not reported as lost.
    LevelManager::Instance()->ReportGameResult(game->selectedLevel->Id, false, 0);
    ClosePopUp();
    game->gameController->RestartGame(false);
}

}  // namespace tumblix
