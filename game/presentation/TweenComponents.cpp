/*
 * Plays the scale, position and fade animations that presentation objects run on themselves. The
 * two floating-text components start a drift and a fade side by side, and the end of the fade
 * decides when the object goes: one destroys it, the other returns it to its pool, and both take
 * it off the helper's list on the way out. The looping components keep their sequence in a handle,
 * while a one-off punch or shake runs outside it. Drift, punch and shake sizes pass through
 * MotionSettings; durations do not.
 */
#include "game/presentation/TweenComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/TweenHelper.h"

namespace tumblix {

namespace {

constexpr int kPunchVibrato = 1;
constexpr float kPunchElasticity = 1.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

// ---- TweenUI ----

void TweenUI::OnStart() {
    engine::SceneObject* object = gameObject();
    engine::Tweens::MoveY(object, object->position().y + MotionSettings::FloatingRise(moveDiffY),
                          moveDuration);
    if (engine::Text* text = tweenText.get()) {
        // The callback holds a Ref rather than a raw pointer because the object can be destroyed
        // before the fade ends, for instance by DestroyAllTweens().
        const engine::Ref<engine::SceneObject> self(object);
        engine::Tweens::Fade(text, fadeTarget, fadeDuration).OnComplete([self] {
            if (self) engine::DestroyImmediate(self.get());
        });
    }
}

void TweenUI::OnDestroy() {
    TweenHelper::RemoveTweenFromList(gameObject());
}

// ---- TweenPoolableUI ----

void TweenPoolableUI::OnCreate() {
    // Taken before a helper can tint the text or a fade can change it, so PrepareForPool() has a
    // clean colour to restore.
    if (tweenText) initialColor_ = tweenText->color();
}

void TweenPoolableUI::ResetInformation() {
    engine::SceneObject* object = gameObject();
    // A reused object may still carry tweens; an old fade left running would return it to the pool
    // in the middle of its new use. The new drift target is read from the current position, so the
    // caller places the object first: at y 300 with a rise of 50 it ends at 350.
    tweenPos.Kill();
    tweenAlpha.Kill();
    tweenPos = engine::Tweens::MoveY(
        object, object->position().y + MotionSettings::FloatingRise(moveDiffY), moveDuration);
    if (engine::Text* text = tweenText.get()) {
        const engine::Ref<engine::SceneObject> self(object);
        tweenAlpha = engine::Tweens::Fade(text, fadeTarget, fadeDuration).OnComplete([self] {
            if (self) engine::Pools::Return(self.get());
        });
    }
}

void TweenPoolableUI::PrepareForPool() {
    // Both tweens stop before the colour is restored, otherwise a running fade could overwrite it.
    tweenPos.Kill();
    tweenAlpha.Kill();
    if (tweenText) tweenText->SetColor(initialColor_);
    TweenPoolableHelper::RemoveTweenFromList(gameObject());
}

// ---- TweenScale ----

void TweenScale::OnCreate() {
    // Also done here, not just in RestartTween(), so the object stays hidden until its sequence is
    // started.
    if (setInitialScaleToZero) gameObject()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void TweenScale::OnStart() {
    if (playOnStart) RestartTween();
}

void TweenScale::RestartTween() {
    engine::SceneObject* object = gameObject();
    if (setInitialScaleToZero) object->SetLocalScale({0.0f, 0.0f, 0.0f});
    sequence_ = engine::Tweens::NewSequence();
    if (prependDelay > 0.0f) sequence_.AppendInterval(prependDelay);
    if (usePunchScale) {
        const float punch = MotionSettings::Amplitude(punchScale);
        sequence_.Append(engine::Tweens::PunchScale(object, {punch, punch, punch}, duration,
                                                    kPunchVibrato, kPunchElasticity));
    } else {
        sequence_.Append(
            engine::Tweens::Scale(object, {punchScale, punchScale, punchScale}, duration));
    }
    // With the default delays one cycle lasts 3 + 1 + 3 = 7 seconds, and the delays repeat with
    // each loop.
    if (appendDelay > 0.0f) sequence_.AppendInterval(appendDelay);
    sequence_.SetLoops(isLoop ? -1 : 1, engine::LoopType::Restart);
}

void TweenScale::PlayOnce() {
    engine::SceneObject* object = gameObject();
    // A tween still running would overwrite the scale set next and distort the punch.
    engine::Tweens::Kill(object, false);
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    const float punch = MotionSettings::Amplitude(punchScale);
    engine::Tweens::PunchScale(object, {punch, punch, punch}, duration, kPunchVibrato,
                               kPunchElasticity);
}

// ---- TweenShake ----

void TweenShake::OnStart() {
    if (!playOnStart) return;
    engine::SceneObject* object = gameObject();
    sequence_ = engine::Tweens::NewSequence();
    sequence_.Append(engine::Tweens::ShakePosition(
        object, duration, MotionSettings::Amplitude(static_cast<float>(strength)), kShakeVibrato,
        kShakeRandomness, false, true));
    if (appendDelay > 0.0f) sequence_.AppendInterval(appendDelay);
    // Prepending shifts what is already in the sequence, so the order is delay, shake, delay; the
    // defaults give 0 + 0.5 + 3 = 3.5 seconds per cycle.
    if (prependDelay > 0.0f) sequence_.PrependInterval(prependDelay);
    sequence_.SetLoops(isLoop ? -1 : 1, engine::LoopType::Restart);
}

void TweenShake::PlayOnce() {
    // This shake is not part of `sequence_`, so PauseTween() does not stop it.
    engine::Tweens::ShakePosition(gameObject(), duration,
                                  MotionSettings::Amplitude(static_cast<float>(strength)),
                                  kShakeVibrato, kShakeRandomness, false, true);
}

void TweenShake::PauseTween() {
    if (sequence_) sequence_.Pause();
}

void TweenShake::ResumeTween() {
    if (sequence_) sequence_.Play();
}

// ---- ButtonTweenerUI ----

void ButtonTweenerUI::OnStart() {
    button = GetComponent<engine::Button>();
    engine::SceneObject* object = gameObject();
    sequence_ = engine::Tweens::NewSequence();
    // The middle leg covers twice the distance and gets twice the time. One cycle takes 1.6
    // seconds, so 50 cycles end after 80 seconds at scale 1.
    const float swing = MotionSettings::Amplitude(kBreathSwing);
    sequence_.Append(engine::Tweens::Scale(object, 1.0f + swing, 0.4f))
        .Append(engine::Tweens::Scale(object, 1.0f - swing, 0.8f))
        .Append(engine::Tweens::Scale(object, 1.0f, 0.4f))
        .SetLoops(kCycles, engine::LoopType::Restart);
}

}  // namespace tumblix
