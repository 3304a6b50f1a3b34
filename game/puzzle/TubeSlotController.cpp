/*
 * Fills and empties one place of a tube by moving the ball's scene object. AddBall hangs the
 * object under the slot and brings it to the centre; PrepareForPool undoes this before reuse. A
 * null ball changes nothing.
 */
#include "game/puzzle/TubeSlotController.h"

#include "engine/core/SceneObject.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/MotionSettings.h"
#include "game/puzzle/BallController.h"
#include "game/util/Constants.h"

namespace tumblix {

void TubeSlotController::AddBall(BallController* newBall, bool animate) {
    if (!newBall) return;
    ball = newBall;
    engine::SceneObject* ballObject = newBall->gameObject();
    ballObject->SetParent(gameObject(), true);
    // Set after the new parent, because keeping the world position can alter the local scale.
    ballObject->SetLocalScale(Constants::VECTOR3_ONE);
    if (animate) {
        engine::Tweens::LocalMove(ballObject, Constants::VECTOR3_ZERO,
                                  MotionSettings::TravelDuration(kAddBallDuration));
    } else {
        ballObject->SetLocalPosition(Constants::VECTOR3_ZERO);
    }
}

void TubeSlotController::PrepareForPool() {
    if (!ball) return;
    engine::SceneObject* ballObject = ball->gameObject();
    // Tweens stop first, or a running move would go on driving an object already back in the pool.
    engine::Tweens::Kill(ballObject, false);
    engine::Pools::Return(ballObject);
    ball = nullptr;
}

}  // namespace tumblix
