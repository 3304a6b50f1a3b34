#include "game/puzzle/DropController.h"

#include "engine/core/SceneObject.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"

namespace tumblix {

namespace {

/// The tube whose object receives the running drag, or nullptr when no drag runs.
TubeController* DraggedTube(const engine::PointerEventData& eventData) {
    engine::SceneObject* dragged = eventData.pointerDrag;
    return dragged ? dragged->GetComponent<TubeController>() : nullptr;
}

}  // namespace

void DropController::OnCreate() {
    tubeController = GetComponent<TubeController>();
}

void DropController::OnDrop(engine::PointerEventData& eventData) {
    TubeController* dragged = DraggedTube(eventData);
    GameController* controller = GameManager::Instance()->gameController;
    if (!dragged || !tubeController || !controller) return;
    // The rules model decides; a refused drop (or any drop once the level is won) puts the
    // lifted ball back.
    const bool allowed =
        dragged != tubeController.get() && !controller->IsLevelWon() &&
        MoveAllowed(dragged->BallKinds().size(), tubeController->BallKinds().size());
    if (!allowed) {
        controller->ReturnSelectedBallToTube();
        return;
    }
    if (dragged->IsSelected()) controller->MoveBallToTube(dragged->selectedBall, tubeController);
}

void DropController::OnPointerEnter(engine::PointerEventData& eventData) {
    TubeController* dragged = DraggedTube(eventData);
    if (dragged && tubeController && dragged->tubeId != tubeController->tubeId)
        tubeController->EnableGlowEffect(true);
}

void DropController::OnPointerExit(engine::PointerEventData&) {
    if (tubeController) tubeController->EnableGlowEffect(false);
}

}  // namespace tumblix
