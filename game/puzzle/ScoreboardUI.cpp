/*
 * Copies the controller's move count into the text along two paths: a check in each frame that
 * writes on a change, and an endless routine that rewrites it whatever shown_ holds.
 */
#include "game/puzzle/ScoreboardUI.h"

#include <string>

#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void ScoreboardUI::OnStart() {
    StartRoutine(Refresh());
}

void ScoreboardUI::OnUpdate() {
    const GameController* controller = GameManager::Instance()->gameController.get();
    if (!controller || !moveCountText || controller->moveCount == shown_) return;
    // Starting from -1, shown_ differs even from a count of 0, so the first count is written too.
    shown_ = controller->moveCount;
    moveCountText->SetText(std::to_string(shown_));
}

engine::Routine ScoreboardUI::Refresh() {
    while (true) {
        co_await engine::WaitForSeconds(kRefreshInterval);
        const GameController* controller = GameManager::Instance()->gameController.get();
        if (controller && moveCountText)
            moveCountText->SetText(std::to_string(controller->moveCount));
    }
}

}  // namespace tumblix
