#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/pool/IPoolable.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class BallController;
class TubeSlotController;

/// One tube of the board: four slots filled from the bottom up. It shows the tube and carries
/// out the physical side of a move with its small animations; questions of the rules
/// (completed, whether a ball may come) go to the rules model (Board.h) with BallKinds().
/// Pooled in "Pool_Tube".
class TubeController : public engine::Component, public engine::IPoolable {
  public:
    /// Seconds between adding the ball that completes a tube and the start of its bounce.
    static constexpr float kFilledEffectDelay = 0.25f;
    /// Height of one bounce, world units (a quarter with reduced motion).
    static constexpr float kBounceHeight = 10.0f;
    /// Seconds of each half of a bounce (up, then down).
    static constexpr float kBounceHalfDuration = 0.1f;
    /// Bounces of a completed tube (one with reduced motion).
    static constexpr int kBounceCount = 3;
    /// Entrance animation: the start of tube k is delayed by this total over the slot count,
    /// times k (0.15 s per position with 4 slots).
    static constexpr float kEntranceTubeStagger = 0.6f;
    /// Entrance animation: each ball grows over this total over the slot count (0.075 s).
    static constexpr float kEntranceGrowTime = 0.3f;
    /// Entrance animation: pause after each slot, this total over the slot count (0.05 s).
    static constexpr float kEntranceSlotPause = 0.2f;

    /// Id of the tube on the board, 1 to TubeCount; set by the tube generator.
    std::int32_t tubeId = 0;
    /// The slots from the bottom (index 0) to the top; part of the tube template.
    std::vector<TubeSlotController*> tubeSlotList;
    /// Highlight shown while a dragged ball hovers over the tube; hidden at rest.
    engine::Ref<engine::SceneObject> glowEffect;
    /// Cap over the mouth of a completed tube (full, one kind); hidden otherwise.
    engine::Ref<engine::SceneObject> capEffect;
    /// The ball object lifted out of this tube by a drag; present while the tube is selected.
    /// The ball stays in its slot for the rules.
    engine::Ref<engine::SceneObject> selectedBall;

    /// True while a lifted ball is present.
    bool IsSelected() const { return static_cast<bool>(selectedBall); }
    /// Lifts the top ball (`selectedBall` becomes its object); an empty tube is left unchanged.
    void SelectTube();
    /// Forgets the lifted ball.
    void DeselectTube() { selectedBall = nullptr; }
    /// Hangs the lifted ball's object back under the top filled slot, keeping its world
    /// position; the tube stays selected.
    void ResetSelectedBall();
    /// Takes the ball out of the top filled slot and returns it (nullptr when empty); always
    /// clears the selection. The ball's object is not moved.
    BallController* RemoveBall();
    /// Puts the ball of `ballObject` into the lowest empty slot (nothing when full); starts
    /// the bounce 0.25 s later when that completes the tube.
    void AddBall(engine::SceneObject* ballObject, bool animate);
    /// Fills the tube with new balls of these ids, bottom first, without animation.
    void AddBalls(const std::vector<std::int32_t>& ballList);
    /// Takes a ball from "Pool_Emoji", scale 1, with `ballId` and its picture.
    engine::SceneObject* GenerateBall(std::int32_t ballId);
    /// The empty slot with the lowest index, or nullptr.
    TubeSlotController* GetFirstEmptySlot() const;
    /// The filled slot with the highest index, or nullptr.
    TubeSlotController* GetTopFilledSlot() const;
    /// True when slot 0 holds no ball (balls always fill from slot 0 up).
    bool IsEmpty() const;
    /// True when some slot is empty.
    bool HasAvailableSlot() const { return GetFirstEmptySlot() != nullptr; }
    /// Shows or hides the highlight.
    void EnableGlowEffect(bool enable);
    /// Shows the cap exactly while the tube is full of one kind.
    void RefreshCap();
    /// True when the tube is empty or full of balls of one kind (the rules model's TubeSettled).
    bool CheckIsCompleted() const;
    /// The ball ids of the filled slots from the bottom up: the tube as the rules model sees it.
    std::vector<int> BallKinds() const;
    /// After `duration` seconds, bounces the tube three times by 10 units up and back.
    engine::Routine TubeFilledEffect(float duration);
    /// Entrance animation of the tube at board position `index` (0-based): its balls shrink to
    /// nothing, then grow one after another from the bottom up.
    engine::Routine AnimateBalls(int index);

    /// Nothing to reset: a tube comes from its pool empty.
    void ResetInformation() override {}
    /// Drops the selection, hides the highlight and returns every ball to its pool.
    void PrepareForPool() override;
};

}  // namespace tumblix
