/*
 * Plays the gift and flare animation as a routine started from OnStart, and passes the player's
 * answer to BonusManager before closing.
 */
#include "game/rewards/BonusPopUp.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/presentation/MotionSettings.h"
#include "game/rewards/BonusManager.h"

namespace tumblix {

void BonusPopUp::OnStart() {
    PopUpBase::OnStart();
    StartRoutine(Opening());
}

engine::Routine BonusPopUp::Opening() {
    if (giftIcon) {
        giftIcon->gameObject()->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(giftIcon->gameObject(), 1.0f, kGiftGrowDuration);
    }
    // Matches the grow time, so the shake starts when the gift has reached full size. Without a
    // gift the wait still happens and the flare starts at the same moment.
    co_await engine::WaitForSeconds(kGiftGrowDuration);
    if (giftIcon) {
        engine::Tweens::ShakePosition(giftIcon->gameObject(), kGiftShakeDuration,
                                      MotionSettings::Amplitude(kGiftShakeStrength), 10, 90.0f,
                                      false, true)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    // The flare turns only if the motion settings allow it; the shake always starts and just has
    // its strength adjusted. Both loop without end.
    if (flare && MotionSettings::DecorationsTurn()) {
        engine::Tweens::Rotate(flare->gameObject(), {0.0f, 0.0f, 180.0f}, kFlareTurnDuration)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

void BonusPopUp::ClaimButtonClicked() {
    engine::Log::Error("ClaimButtonClicked");
    // Moves the record to the next cycle with 0 points, in memory; SaveData is not called here.
    BonusManager::Instance()->ClaimBonus();
    ClosePopUp();
}

void BonusPopUp::ContinueButtonClicked() {
    engine::Log::Error("ContinueButtonClicked");
    BonusManager::Instance()->RejectBonus();
    ClosePopUp();
}

}  // namespace tumblix
