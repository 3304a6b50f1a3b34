/*
 * Answers a tap on a switched-off button with a sound and, unless one is still showing, a floating
 * message. The press handler notes whether the button was off, and the click handler acts only if
 * it was off then and still is.
 */
#include "game/presentation/RefusalMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"

namespace tumblix {

void RefusalMessage::OnPointerDown(engine::PointerEventData&) {
    offAtPress_ = button && !button->interactable();
}

void RefusalMessage::OnPointerClick(engine::PointerEventData&) {
    if (!offAtPress_ || !button || button->interactable()) return;
    offAtPress_ = false;
    if (AudioManager::IsManagerActive())
        AudioManager::Instance()->PlayAudioEffect(AudioClips::REFUSED);
    // Tested after the sound, so repeated taps still buzz while the first message floats.
    if (shown && shown->activeInHierarchy()) return;
    const std::string text = LocalizationManager::IsManagerActive()
                                 ? LocalizationManager::Instance()->GetLocalizedString(messageKey)
                                 : messageKey;
    TweenUI* tween = TweenHelper::CreateTween(text, std::string_view{}, false);
    shown = tween ? tween->gameObject() : nullptr;
}

}  // namespace tumblix
