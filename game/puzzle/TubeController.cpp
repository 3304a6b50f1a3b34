/*
 * Fills and empties a tube's slots and plays its cap, bounce and entrance effects. No ball count
 * is stored: the lowest empty and highest filled slots are searched for on each call, so the slots
 * themselves are the only record. Putting a ball in or taking one out ends with a cap refresh, and
 * a ball that completes the tube also starts the delayed bounce. The two animations are routines
 * that run on across frames, while the slots may change under them.
 */
#include "game/puzzle/TubeController.h"

#include "engine/core/SceneObject.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/MotionSettings.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rules/Board.h"
#include "game/util/Constants.h"

namespace tumblix {

void TubeController::SelectTube() {
    if (TubeSlotController* top = GetTopFilledSlot()) selectedBall = top->ball->gameObject();
}

void TubeController::ResetSelectedBall() {
    if (!selectedBall) return;
    if (TubeSlotController* top = GetTopFilledSlot())
        selectedBall->SetParent(top->gameObject(), true);
}

BallController* TubeController::RemoveBall() {
    selectedBall = nullptr;
    TubeSlotController* top = GetTopFilledSlot();
    if (!top) return nullptr;
    // Read before the slot forgets its ball, or there would be nothing left to return.
    BallController* taken = top->ball;
    top->RemoveBall();
    RefreshCap();
    return taken;
}

void TubeController::AddBall(engine::SceneObject* ballObject, bool animate) {
    TubeSlotController* slot = GetFirstEmptySlot();
    if (!slot || !ballObject) return;
    slot->AddBall(ballObject->GetComponent<BallController>(), animate);
    RefreshCap();
    // An empty tube also counts as completed, but a ball has just gone in, so here the test means
    // full of one kind.
    if (CheckIsCompleted()) StartRoutine(TubeFilledEffect(kFilledEffectDelay));
}

void TubeController::AddBalls(const std::vector<std::int32_t>& ballList) {
    // When the pool gives no ball, AddBall ignores the null and the next ball takes that slot, so
    // no gap appears.
    for (std::int32_t id : ballList) AddBall(GenerateBall(id), false);
}

engine::SceneObject* TubeController::GenerateBall(std::int32_t ballId) {
    engine::SceneObject* ballObject = engine::Pools::Take(Constants::POOL_EMOJI);
    if (!ballObject) return nullptr;
    // A reused ball may still carry the scale of its last use, such as zero from an entrance cut
    // short.
    ballObject->SetLocalScale(Constants::VECTOR3_ONE);
    if (auto* ball = ballObject->GetComponent<BallController>()) {
        ball->ballId = ballId;
        ball->ResetInformation();
    }
    return ballObject;
}

TubeSlotController* TubeController::GetFirstEmptySlot() const {
    for (TubeSlotController* slot : tubeSlotList)
        if (slot->IsEmpty()) return slot;
    return nullptr;
}

TubeSlotController* TubeController::GetTopFilledSlot() const {
    for (auto it = tubeSlotList.rbegin(); it != tubeSlotList.rend(); ++it)
        if (!(*it)->IsEmpty()) return *it;
    return nullptr;
}

bool TubeController::IsEmpty() const {
    return tubeSlotList.empty() || tubeSlotList[0]->IsEmpty();
}

void TubeController::EnableGlowEffect(bool enable) {
    if (glowEffect) glowEffect->SetActive(enable);
}

void TubeController::RefreshCap() {
    // The slot test is needed because CheckIsCompleted is also true for an empty tube, which must
    // not wear a cap.
    if (capEffect) capEffect->SetActive(!HasAvailableSlot() && CheckIsCompleted());
}

bool TubeController::CheckIsCompleted() const {
    return TubeSettled(BallKinds());
}

std::vector<int> TubeController::BallKinds() const {
    std::vector<int> kinds;
    for (TubeSlotController* slot : tubeSlotList) {
        // Balls are added at the lowest empty slot and taken from the highest filled one, so
        // nothing lies above the first gap. Slots holding 7, 7, 3 and none give {7, 7, 3}.
        if (slot->IsEmpty()) break;
        kinds.push_back(slot->ball->ballId);
    }
    return kinds;
}

engine::Routine TubeController::TubeFilledEffect(float duration) {
    co_await engine::WaitForSeconds(duration);
    engine::SceneObject* self = gameObject();
    // A bounce still playing (the win's bounce follows the completing ball's) ends first, so
    // that this one starts and ends at the tube's rest height.
    engine::Tweens::Kill(self, true);
    const float y = self->localPosition().y;
    // Each loop ends back at y, so restarting it causes no jump. With full motion this is three
    // loops of 0.1 s up and 0.1 s down, 0.6 s in all.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMoveY(self, y + MotionSettings::Amplitude(kBounceHeight),
                                           kBounceHalfDuration))
        .Append(engine::Tweens::LocalMoveY(self, y, kBounceHalfDuration))
        .SetLoops(MotionSettings::BounceCount(kBounceCount), engine::LoopType::Restart);
}

engine::Routine TubeController::AnimateBalls(int index) {
    const float n = static_cast<float>(tubeSlotList.size());
    // Done before the first wait, so that the balls of a tube whose turn comes later do not show
    // at full size meanwhile.
    for (TubeSlotController* slot : tubeSlotList) {
        if (!slot->IsEmpty()) slot->ball->gameObject()->SetLocalScale(Constants::VECTOR3_ZERO);
    }
    // With 4 slots, the tube at index 2 waits 0.6 / 4 * 2 = 0.3 s.
    co_await engine::WaitForSeconds(kEntranceTubeStagger / n * static_cast<float>(index));
    for (std::size_t i = 0; i < tubeSlotList.size(); ++i) {
        TubeSlotController* slot = tubeSlotList[i];
        if (!slot->IsEmpty()) {
            engine::Tweens::Scale(slot->ball->gameObject(), Constants::VECTOR3_ONE,
                                  kEntranceGrowTime / n);
        }
        // Empty slots pause too, which keeps the rhythm equal between tubes. With 4 slots the
        // pause of 0.05 s is shorter than the growth of 0.075 s, so neighbouring balls overlap.
        co_await engine::WaitForSeconds(kEntranceSlotPause / n);
    }
}

void TubeController::PrepareForPool() {
    selectedBall = nullptr;
    EnableGlowEffect(false);
    // A bounce still playing would move the tube at its next place on the board.
    engine::Tweens::Kill(gameObject(), false);
    for (TubeSlotController* slot : tubeSlotList) slot->PrepareForPool();
    // Has to follow the loop: only with the slots emptied does the refresh hide the cap of a
    // completed tube.
    RefreshCap();
}

}  // namespace tumblix
