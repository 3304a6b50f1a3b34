/*
 * Explains a tap on a switched-off button with a sound and a floating message. The press notes
 * whether the button was off, and the click acts on that note; the new message is then lowered if
 * its rise would bring it too close to the objects it must stay below.
 */
#include "game/presentation/RefusalMessage.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"

namespace tumblix {

void RefusalMessage::OnPointerDown(engine::PointerEventData&) {
    offAtPress_ = button && !button->interactable();
}

void RefusalMessage::OnPointerClick(engine::PointerEventData&) {
    // The button must be off at both press and click, so one that is switched on in between gives
    // no message.
    if (!offAtPress_ || !button || button->interactable()) return;
    // Clearing the note means each press can explain itself at most once.
    offAtPress_ = false;
    if (AudioManager::IsManagerActive())
        AudioManager::Instance()->PlayAudioEffect(AudioClips::REFUSED);
    if (shown && shown->activeInHierarchy()) return;
    const std::string text = LocalizationManager::IsManagerActive()
                                 ? LocalizationManager::Instance()->GetLocalizedString(messageKey)
                                 : messageKey;
    TweenUI* tween = TweenHelper::CreateTween(text, std::string_view{}, false);
    shown = tween ? tween->gameObject() : nullptr;
    if (tween) PlaceBelowKept(*tween->gameObject(), tween->moveDiffY);
}

void RefusalMessage::PlaceBelowKept(engine::SceneObject& message, float rise) const {
    float lowest = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::SceneObject>& kept : keepBelow) {
        if (!kept || !kept->activeInHierarchy()) continue;
        lowest = std::min(lowest, engine::RectTransform(kept.get()).WorldRect().yMin());
    }
    // Infinity is left only when no kept object is present and active, so there is no limit to
    // apply.
    if (lowest == std::numeric_limits<float>::infinity()) return;
    // Where the top of the message ends its rise, against where it may go at most.
    const float risenTop =
        engine::RectTransform(&message).WorldRect().yMax() + MotionSettings::FloatingRise(rise);
    // With the lowest kept edge at 900 the limit is 884; a top that would rise to 920 gives 36,
    // and the message starts 36 lower. A result of 0 or less leaves it in place, so it is never
    // moved up.
    const float over = risenTop - (lowest - kGapBelow);
    if (over <= 0.0f) return;
    engine::Vec3 position = message.position();
    position.y -= over;
    message.SetPosition(position);
}

}  // namespace tumblix
