#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/pool/IPoolable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tumblix {

/// A floating text made from a template: when it starts it drifts up by `moveDiffY` and
/// fades to `fadeTarget`; when the fade ends the object is destroyed at once. With reduced
/// motion it fades in place (no drift), on the same timing.
class TweenUI : public engine::Component {
  public:
    engine::Ref<engine::Text> tweenText;
    float moveDuration = 1.0f;
    float moveDiffY = 0.0f;
    float fadeDuration = 1.0f;
    float fadeTarget = 0.0f;

    /// Sets both durations; effective only before the component starts.
    void SetDuration(float mDuration, float fDuration) {
        moveDuration = mDuration;
        fadeDuration = fDuration;
    }

  protected:
    void OnStart() override;
    void OnDestroy() override;
};

/// A floating text taken from a named pool: ResetInformation() starts the drift and the fade,
/// and the end of the fade returns it to its pool; the return stops both tweens, restores the
/// template colour and takes it off the pooled-text list. With reduced motion it fades in place.
class TweenPoolableUI : public engine::Component, public engine::IPoolable {
  public:
    engine::Ref<engine::Text> tweenText;
    float moveDuration = 1.0f;
    float moveDiffY = 0.0f;
    float fadeDuration = 1.0f;
    float fadeTarget = 0.0f;

    void SetDuration(float mDuration, float fDuration) {
        moveDuration = mDuration;
        fadeDuration = fDuration;
    }
    void ResetInformation() override;
    void PrepareForPool() override;

    /// The text's colour as the template made it.
    const engine::Color& initialColor() const { return initialColor_; }

  protected:
    void OnCreate() override;
    engine::Tween tweenPos;
    engine::Tween tweenAlpha;

  private:
    engine::Color initialColor_{};
};

/// Pulses (punch) or grows (scale to `punchScale`) the object's scale, once or looping, with
/// a pause before and after each step. With reduced motion a punch is a quarter of its size
/// (a grow to a target scale is unchanged: it is how the object appears).
class TweenScale : public engine::Component {
  public:
    float punchScale = 0.2f;
    float duration = 1.0f;
    float appendDelay = 3.0f;
    float prependDelay = 3.0f;
    bool isLoop = false;
    bool playOnStart = true;
    bool setInitialScaleToZero = false;
    bool usePunchScale = true;

    /// Builds and plays the step sequence (an earlier one keeps running).
    void RestartTween();
    /// Stops the object's tweens, sets scale 1 and plays one punch.
    void PlayOnce();
    /// The sequence of the last RestartTween.
    const engine::Sequence& sequence() const { return sequence_; }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Sequence sequence_;
};

/// Shakes the object's position in a loop with pauses; a quarter of `strength` with reduced
/// motion.
class TweenShake : public engine::Component {
  public:
    float duration = 0.5f;
    float prependDelay = 0.0f;
    float appendDelay = 3.0f;
    bool isLoop = true;
    int strength = 10;
    bool playOnStart = true;

    /// One separate shake with the same parameters.
    void PlayOnce();
    /// Pauses or resumes the loop (nothing when it was never built).
    void PauseTween();
    void ResumeTween();
    const engine::Sequence& sequence() const { return sequence_; }

  protected:
    void OnStart() override;

  private:
    engine::Sequence sequence_;
};

/// Makes a button breathe: 1.05 over 0.4 s, 0.95 over 0.8 s, 1 over 0.4 s, 50 times. With
/// reduced motion the swing is a quarter of that, on the same timing.
class ButtonTweenerUI : public engine::Component {
  public:
    static constexpr int kCycles = 50;
    /// How far the breath grows above and shrinks below scale 1.
    static constexpr float kBreathSwing = 0.05f;
    const engine::Sequence& sequence() const { return sequence_; }

  protected:
    void OnStart() override;

  private:
    engine::Ref<engine::Button> button;
    engine::Sequence sequence_;
};

}  // namespace tumblix
