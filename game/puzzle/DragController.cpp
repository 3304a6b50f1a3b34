#include "game/puzzle/DragController.h"

#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/DropController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/util/Constants.h"

namespace tumblix {

void DragController::OnCreate() {
    tube = GetComponent<TubeController>();
}

void DragController::OnBeginDrag(engine::PointerEventData&) {
    if (!tube || tube->IsEmpty()) return;
    GameController* controller = GameManager::Instance()->gameController;
    if (!controller || controller->IsLevelWon()) return;
    if (controller->IsReplayRunning()) {
        controller->RefuseHandMove(tube.get());
        return;
    }
    targetBall = tube->GetTopFilledSlot()->ball;

    // A ball still flying into its slot (or growing in) lands at once, so that its tween does
    // not pull it away from the finger.
    engine::SceneObject* ballObject = targetBall->gameObject();
    engine::Tweens::Kill(ballObject, true);
    // Under the canvas the lifted ball is drawn above every tube; its slot still holds it.
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
        ballObject->SetParent(canvas->gameObject(), true);

    controller->SelectTube(tube.get());
}

void DragController::OnDrag(engine::PointerEventData& eventData) {
    if (!tube || !tube->IsSelected() || !targetBall) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Vec2 screen = events ? events->pointerPosition() : eventData.position;
    screen.y += static_cast<float>(engine::Screen::height()) * kLiftScreenFraction;
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(screen.x, screen.y, 0.0f));
    targetPos = engine::Vec3(world.x, world.y, 0.0f);
    targetBall->gameObject()->SetPosition(targetPos);
    // The highlight marks the tube a release here would choose.
    if (GameController* controller = GameManager::Instance()->gameController)
        controller->ShowDropHighlight(
            controller->TubeForDrop(events ? events->pointerPosition() : eventData.position));
}

void DragController::OnEndDrag(engine::PointerEventData& eventData) {
    if (!tube || !tube->IsSelected() || !targetBall) return;
    // A release over a tube was that tube's drop; anywhere else the drop columns choose.
    GameController* controller = GameManager::Instance()->gameController;
    engine::SceneObject* over = eventData.pointerCurrentRaycast.get();
    const bool dropped = over && over->GetComponentInParent<DropController>();
    if (controller && !dropped && controller->selectedTube.get() == tube.get()) {
        if (controller->DropSelectedBallOn(controller->TubeForDrop(eventData.position))) return;
    }
    if (!tube->IsSelected()) return;
    if (TubeSlotController* top = tube->GetTopFilledSlot()) {
        engine::SceneObject* ballObject = targetBall->gameObject();
        ballObject->SetParent(top->gameObject(), true);
        ballObject->SetLocalPosition(Constants::VECTOR3_ZERO);
    }
}

}  // namespace tumblix
