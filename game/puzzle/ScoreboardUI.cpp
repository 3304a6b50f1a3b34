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

bool ScoreboardUI::Stale() const {
    if (!GameManager::IsManagerActive()) return true;  // the refresh decides what to do
    const GameController* controller = GameManager::Instance()->gameController.get();
    return controller && moveCountText &&
           moveCountText->text() != std::to_string(controller->moveCount);
}

engine::Routine ScoreboardUI::Refresh() {
    while (true) {
        // A still window need not wake for a refresh that would write what is shown already.
        co_await engine::WaitForSecondsWakingIf(kRefreshInterval, [this] { return Stale(); });
        const GameController* controller = GameManager::Instance()->gameController.get();
        if (controller && moveCountText)
            moveCountText->SetText(std::to_string(controller->moveCount));
    }
}

}  // namespace tumblix
