/*
 * Turns an object into a ball: a square picture that ignores presses, and a controller given that
 * picture and the shared sprite list.
 */
#include "content/BallTemplate.h"

#include "content/BallSprites.h"
#include "content/BoardLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/BallController.h"

namespace tumblix {

void BallTemplate::Build(engine::SceneObject& root) {
    engine::RectTransform(&root).SetSizeDelta({BoardLayout::kBallSize, BoardLayout::kBallSize});
    auto* image = root.AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    auto* ball = root.AddComponent<BallController>();
    ball->ballImage = image;
    ball->spriteList = BallSprites::List();
    // Ball id 0 is the starting picture; front() relies on the list not being empty.
    image->SetSprite(ball->spriteList.front());
}

}  // namespace tumblix
