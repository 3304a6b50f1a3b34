#include "game/puzzle/DropController.h"

#include "engine/core/SceneObject.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/rules/Board.h"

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
    // A drag that lifted nothing (an empty tube) moves nothing, whatever was selected before.
    if (controller->selectedTube.get() != dragged || !dragged->IsSelected()) {
        controller->ReturnSelectedBallToTube();
        return;
    }
    // The rules model decides; a refused drop (or any drop once the level is won) puts the
    // lifted ball back.
    controller->DropSelectedBallOn(tubeController.get());
}

void DropController::OnPointerClick(engine::PointerEventData&) {
    if (GameController* controller = GameManager::Instance()->gameController)
        controller->TapTube(tubeController.get());
}

void BoardTapArea::OnPointerClick(engine::PointerEventData& eventData) {
    if (!GameManager::IsManagerActive()) return;
    if (GameController* controller = GameManager::Instance()->gameController)
        controller->TapAt(eventData.position);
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
