/*
 * Takes back one move per click and charges for it only on success: the count, the label and the
 * button change after UndoLastMove has returned true.
 */
#include "game/puzzle/UndoUI.h"

#include <string>

#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void UndoUI::UndoMoveClicked() {
    if (undoCount <= 0) return;
    GameController* controller = GameManager::Instance()->gameController.get();
    if (controller == nullptr || !controller->UndoLastMove()) return;
    LogManager::LogCustom(LogConstants::EVENT_INGAME_UNDO_MOVE);
    --undoCount;
    if (undoText) undoText->SetText(std::to_string(undoCount));
    // The fifth successful undo brings the count from 1 to 0 and lands here.
    if (undoCount <= 0 && undoButton) undoButton->SetInteractable(false);
}

}  // namespace tumblix
