#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

/// Up to four floats: a scalar, a vector or a colour, whichever a tween drives.
using TweenValue = std::array<float, 4>;

/// Times closer than this to a step or loop boundary count as having reached it, so float
/// frame steps (1/60 s summed 15 times) end a 0.25 s tween on the 15th frame, not the 16th.
inline constexpr double kTimeEpsilon = 1e-5;

/// The timeline of one tween or sequence: delay, loops, easing, completion and callbacks.
/// Owned through shared pointers by the tween manager (top level) or a parent sequence, and by
/// the handles game code keeps. Main thread only.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings, changed through the public handle before or while the tween plays.
    Ease ease = Ease::Unset;
    float delay = 0.0f;  ///< seconds before the first repetition
    int loops = 1;       ///< repetitions; -1 repeats without end
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;
    /// Tells whether the tween's target still exists; empty when there is no target to watch.
    std::function<bool()> alive;
    /// Identity of the target for kill-by-target; null when the tween has none.
    const void* targetKey = nullptr;

    // State.
    bool killed = false;
    bool paused = false;
    bool completed = false;
    bool started = false;
    bool nested = false;         ///< owned by a sequence, which drives it
    long long createdFrame = 0;  ///< frame count when made: that frame it advances by zero

    /// Seconds of one repetition.
    virtual double LoopDuration() const = 0;
    /// Seconds from the start to the end of the last repetition, delay included; infinite when
    /// the tween loops without end.
    double Span() const;
    /// Position in seconds from the start, delay included.
    double Position() const { return position_; }
    /// The repetition the tween is in; -1 before it has started.
    int LoopIndex() const { return loopIndex_; }

    /// True while every target the tween (or any step of a sequence) acts on still exists.
    virtual bool TargetsAlive() const;
    /// True when the tween, or a step of it, acts on the target with this identity.
    virtual bool ActsOn(const void* key) const { return key != nullptr && key == targetKey; }

    /// Moves the timeline to `position` seconds (clamped to [0, Span()]), applies the values and
    /// fires step and completion callbacks. Going backwards rewinds without callbacks.
    void Goto(double position);
    /// Jumps to the end: the last repetition's end, or the end of the current one when endless.
    void GotoEnd();
    /// Ends the tween for good: with `complete` it first jumps to the end (OnComplete runs);
    /// then OnKill runs. A second call does nothing.
    void Kill(bool complete);

    /// Runs a callback, writing an escaping exception to the error log.
    static void Fire(const std::function<void()>& fn);

  protected:
    /// Captures the start values; runs once, when the timeline first passes its delay.
    virtual void Startup() {}
    /// Applies the values for `local` seconds into repetition `loop`; `previousLoop` is the
    /// repetition applied last time (-1 at the first application).
    virtual void Evaluate(double local, int loop, int previousLoop) = 0;

  private:
    double position_ = 0.0;
    int loopIndex_ = -1;
};

/// A tween of up to four floats between a start captured at start-up and an end value.
/// Which components change is chosen by `mask`; the others are read fresh at every step.
class ValueTween : public TweenCore {
  public:
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    ValueTween(Getter get, Setter set, TweenValue end, float duration, unsigned mask,
               bool snapping);

    double LoopDuration() const override { return duration_; }

  protected:
    void Startup() override;
    void Evaluate(double local, int loop, int previousLoop) override;

  private:
    Getter get_;
    Setter set_;
    TweenValue start_{};
    TweenValue end_{};
    float duration_;
    unsigned mask_;
    bool snapping_;
};

/// A tween that moves a value through offsets from its start value (punches and shakes): the
/// offsets are keyframes at equal spacing, the first and last are zero, so the value leaves its
/// start and comes back to it exactly.
class PathTween : public TweenCore {
  public:
    PathTween(ValueTween::Getter get, ValueTween::Setter set, std::vector<TweenValue> offsets,
              float duration, bool snapping);

    double LoopDuration() const override { return duration_; }
    /// The offsets, first and last zero.
    const std::vector<TweenValue>& Offsets() const { return offsets_; }

  protected:
    void Startup() override;
    void Evaluate(double local, int loop, int previousLoop) override;

  private:
    ValueTween::Getter get_;
    ValueTween::Setter set_;
    std::vector<TweenValue> offsets_;
    TweenValue start_{};
    float duration_;
    bool snapping_;
};

/// A timeline of steps (tweens, nested sequences and callbacks) at fixed start times.
class SequenceCore : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    double LoopDuration() const override { return duration_; }
    bool TargetsAlive() const override;
    bool ActsOn(const void* key) const override;

    /// Places a step at `at` seconds; the sequence lasts at least until the step ends.
    void InsertStep(double at, std::shared_ptr<TweenCore> step);
    /// Places a callback at `at` seconds.
    void InsertCallback(double at, std::function<void()> fn);
    /// Moves every step later by `seconds` and lengthens the sequence by as much.
    void Prepend(double seconds);
    /// Lengthens the sequence to at least `end` seconds.
    void ExtendTo(double end);
    /// Start time of the step added last (Join places the next step there).
    double LastStepStart() const { return lastStart_; }

  protected:
    void Evaluate(double local, int loop, int previousLoop) override;

  private:
    struct Step {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  ///< null for a callback
        std::function<void()> callback;
    };
    /// Moves every step from timeline time `from` to `to`; callbacks fire only going forwards.
    void MoveSteps(double from, double to);

    std::vector<Step> steps_;  // kept sorted by start time, stable for equal starts
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    double timeline_ = -1.0;  // timeline time applied last; -1 before the first application
};

}  // namespace engine::detail
