/*
 * Shows the picture for ballId, both at start and when the ball's information is reset.
 */
#include "game/puzzle/BallController.h"

#include <string>

#include "engine/core/Log.h"

namespace tumblix {

void BallController::OnStart() {
    ShowSprite();
}

void BallController::ResetInformation() {
    ShowSprite();
}

void BallController::ShowSprite() {
    if (!ballImage) return;
    // An id outside the list is logged and leaves the picture unchanged.
    if (ballId < 0 || static_cast<std::size_t>(ballId) >= spriteList.size()) {
        engine::Log::Error("BallController --> no picture for ball id " + std::to_string(ballId),
                           ClassName());
        return;
    }
    ballImage->SetSprite(spriteList[static_cast<std::size_t>(ballId)]);
}

}  // namespace tumblix
