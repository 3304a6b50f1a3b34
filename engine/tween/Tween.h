#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

namespace detail {
class TweenCore;
}

/// A handle to a running tween (or sequence). Tweens play on their own from the frame they are
/// made; the handle only adjusts or stops them. A handle stays safe to use after its tween has
/// ended or was killed: every call then does nothing and the queries answer "not active".
/// Copies refer to the same tween. Main thread only.
class Tween {
  public:
    /// An empty handle (no tween).
    Tween() = default;
    /// Wraps a tween made by the library.
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    /// Chooses the easing curve; default out-quad (linear for sequences).
    Tween& SetEase(Ease ease);
    /// Waits `seconds` before the first repetition starts; default 0. The start values are taken
    /// when the delay has passed.
    Tween& SetDelay(float seconds);
    /// Repeats the tween `loops` times (-1: without end); default 1 with Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled time (ignoring the time scale) when true; default scaled time.
    Tween& SetUpdate(bool unscaledTime);
    /// Calls `fn` once when the last repetition ends (not when killed without completing).
    Tween& OnComplete(std::function<void()> fn);
    /// Calls `fn` at the end of every repetition.
    Tween& OnStepComplete(std::function<void()> fn);
    /// Calls `fn` when the tween is killed or completes (not when dropped because its target was
    /// destroyed).
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween. With `complete` the values jump to their end first and OnComplete runs;
    /// without it they stay where they are. A killed tween never plays again.
    void Kill(bool complete = false);
    /// Jumps to the end, runs OnComplete and kills the tween (an endless tween ends its current
    /// repetition).
    void Complete() { Kill(true); }
    /// Holds the tween where it is until Play().
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Pauses a playing tween or resumes a paused one.
    void TogglePause();

    /// True until the tween has completed or was killed.
    bool IsActive() const;
    /// True while active and not paused.
    bool IsPlaying() const;
    /// True once the last repetition has ended.
    bool IsComplete() const;
    /// Seconds of one repetition, or of all of them with the delay (infinite when endless).
    float Duration(bool includeLoops = true) const;
    /// Seconds played so far (delay included).
    float Elapsed() const;
    /// Repetitions finished so far.
    int CompletedLoops() const;

    /// True when the handle refers to an active tween.
    explicit operator bool() const { return IsActive(); }

    /// The tween behind the handle (library use).
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
