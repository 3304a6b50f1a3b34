/*
 * Carries a pop-up from its start to its close. OnStart leads to Init, which wires the two
 * standard buttons to ClosePopUp and then builds the opening tweens. Closing hands a poolable
 * pop-up to an active PopUpManager and destroys it otherwise. ResetPopUp and ReleasePopUp are the
 * hooks the manager calls as a pop-up leaves or enters its idle pool.
 */
#include "game/presentation/PopUpBase.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpManager.h"

namespace tumblix {

void PopUpBase::OnStart() {
    Init();
}

void PopUpBase::Init() {
    // Init can be called again; without the flag each call would add another close listener to
    // both buttons.
    if (!buttonsConnected_) {
        buttonsConnected_ = true;
        const engine::Ref<PopUpBase> self(this);
        auto close = [self] {
            if (self) self->ClosePopUp();
        };
        SetCallBackForOkButton(close);
        SetCallBackForCancelButton(close);
    }
    if (activateEffect) PlayOpeningEffect();
}

void PopUpBase::PlayOpeningEffect() {
    engine::SceneObject* root = effectTarget ? effectTarget.get() : gameObject();
    effect_.Kill();
    root->SetLocalScale({0.0f, 0.0f, 0.0f});
    effect_ = engine::Tweens::NewSequence();
    if (MotionSettings::IsReduced()) {
        // Calm opening: straight to full size, no overshoot or bounce back.
        effect_.Append(engine::Tweens::Scale(root, 1.0f, MotionSettings::kCalmOpeningDuration));
    } else {
        effect_.Append(engine::Tweens::Scale(root, kOvershootScale, kOvershootDuration))
            .Append(engine::Tweens::Scale(root, kUndershootScale, kUndershootDuration))
            .Append(engine::Tweens::Scale(root, 1.0f, kSettleDuration));
    }
    if (engine::Image* background = transparentBG.get()) {
        // Read once, because a replay may find the background half faded: from a template alpha of
        // 0.6 it could read 0.3 and dim too little from then on.
        if (dimAlpha_ < 0.0f) dimAlpha_ = background->alpha();
        engine::Color clear = background->color();
        clear.a = 0.0f;
        background->SetColor(clear);
        effect_.Append(engine::Tweens::Fade(background, dimAlpha_, kDimDuration));
    }
}

void PopUpBase::ClosePopUp() {
    try {
        engine::SceneObject* root = gameObject();
        // A second close in the same frame ends here, so the sound does not play again for an
        // object already on its way out.
        if (!root || root->destroyPending()) return;
        if (PopUpManager::IsManagerActive()) PopUpManager::Instance()->PlayCloseSound();
        if (isPoolable && PopUpManager::IsManagerActive()) {
            PopUpManager::Instance()->ReleasePopUp(root);
        } else {
            engine::Destroy(root);
        }
    } catch (const std::exception&) {
        // A close never stops the game; the pop-up may stay on screen.
    }
}

void PopUpBase::ResetPopUp() {
    isPoolable = true;
}

void PopUpBase::ReleasePopUp() {}

void PopUpBase::SetMessage(const std::string& message) {
    if (engine::Text* label = messageLabel.get()) label->SetText(message);
}

void PopUpBase::SetCallBackForButton(engine::Button* button, std::function<void()> action) {
    if (!button || !action) return;
    button->onClick().AddListener(std::move(action));
}

void PopUpBase::SetCallBackForOkButton(std::function<void()> action) {
    SetCallBackForButton(okButton.get(), std::move(action));
}

void PopUpBase::SetCallBackForCancelButton(std::function<void()> action) {
    SetCallBackForButton(cancelButton.get(), std::move(action));
}

}  // namespace tumblix
