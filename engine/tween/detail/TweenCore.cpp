/*
 * Works out what a tween shows at a given time. `Goto` splits an absolute position into a
 * repetition and a local time, runs `Startup` once when the delay is over, lets the concrete type
 * `Evaluate`, and then fires the callbacks. ValueTween blends the masked components, PathTween
 * adds keyframe offsets to the starting value, and SequenceCore moves its sorted steps through
 * their own `Goto`, so sequences can be nested.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

// The delay counts once, not per repetition: delay 0.5 with 3 loops of 2 s spans 6.5 s. Zero loops
// count as one, and a negative number means endless.
double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + LoopDuration() * std::max(loops, 1);
}

bool TweenCore::TargetsAlive() const {
    return !alive || alive();
}

// Exceptions stop here, so a throwing callback cannot cut short the rest of `Goto` or the other
// steps of a sequence.
void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception("Tween", "callback", e.what());
    } catch (...) {
        Log::Exception("Tween", "callback", "unknown");
    }
}

// `position` is absolute and includes the delay. It is clamped to the span, so callers may
// overshoot the end.
void TweenCore::Goto(double position) {
    const double span = Span();
    position = std::clamp(position, 0.0, span);
    const bool backwards = position < position_;
    position_ = position;
    if (position + kTimeEpsilon < delay) {
        // Still waiting (or rewound into the delay): only a started tween shows its start.
        if (started && backwards) {
            const int previous = loopIndex_;
            loopIndex_ = 0;
            completed = false;
            Evaluate(0.0, 0, previous);
        }
        return;
    }

    const double t = std::max(0.0, position - delay);
    const double d = LoopDuration();
    const int count = std::max(loops, 1);
    int loop = 0;
    double local = 0.0;
    bool finished = false;
    // A tween without length would divide by zero below. It jumps straight to the end of its last
    // repetition; an endless one stays in repetition 0 and never finishes.
    if (d <= kTimeEpsilon) {
        loop = loops < 0 ? 0 : count - 1;
        local = d;
        finished = loops >= 0;
    } else {
        // With delay 0.5 and 3 loops of 2 s, position 5 gives t = 4.5, so repetition 2 at 0.5 s.
        // Position 6.5 gives k = 3, which is held at the end of repetition 2 instead of starting a
        // fourth.
        const double k = std::floor((t + kTimeEpsilon) / d);
        if (loops >= 0 && k >= count) {
            loop = count - 1;
            local = d;
            finished = true;
        } else {
            // The limit comes before the cast because converting a double too large for int is
            // undefined.
            loop =
                static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
            local = std::max(0.0, t - k * d);
        }
    }

    // Starting only after the delay means the starting value is the one in effect when the motion
    // begins, not when the tween was made.
    if (!started) {
        started = true;
        Startup();
    }
    const int previous = loopIndex_;
    loopIndex_ = loop;
    if (backwards) completed = false;
    Evaluate(local, loop, previous);

    // The last repetition is reported by the finishing branch below: a jump from repetition 0 to
    // the end of 3 loops fires twice here and once there.
    if (!backwards && previous >= 0 && loop > previous) {
        // One step-complete per finished repetition; a huge jump reports a bounded number.
        const int crossed = std::min(loop - previous, 1000);
        for (int i = 0; i < crossed; ++i) Fire(onStepComplete);
    }
    if (finished && !completed) {
        // Set before the callbacks, so a callback that kills the tween with `complete` does not
        // complete it a second time.
        completed = true;
        Fire(onStepComplete);
        Fire(onComplete);
    }
}

void TweenCore::GotoEnd() {
    if (loops >= 0) {
        Goto(Span());
        return;
    }
    // Endless: finish the current repetition and report completion once.
    const double d = LoopDuration();
    const int loop = std::max(loopIndex_, 0);
    Goto(static_cast<double>(delay) + d * loop + d - kTimeEpsilon * 0.5);
    // `Goto` never marks an endless tween as finished, so completion is reported here.
    if (!completed) {
        completed = true;
        Fire(onComplete);
    }
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    // Moving to the end writes through the setter, so it is skipped when a target is gone.
    if (complete && !completed && TargetsAlive()) GotoEnd();
    killed = true;
    Fire(onKill);
}

// --- ValueTween -----------------------------------------------------------------------------

ValueTween::ValueTween(Getter get, Setter set, TweenValue end, float duration, unsigned mask,
                       bool snapping)
    : get_(std::move(get)),
      set_(std::move(set)),
      end_(end),
      duration_(std::max(duration, 0.0f)),
      mask_(mask),
      snapping_(snapping) {}

void ValueTween::Startup() {
    start_ = get_();
}

void ValueTween::Evaluate(double local, int loop, int /*previousLoop*/) {
    double f = duration_ > 0.0f ? local / duration_ : 1.0;
    if (local >= duration_ - kTimeEpsilon) f = 1.0;
    // Odd yoyo repetitions reverse the time before easing, so the way back retraces the same
    // curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0 - f;
    const float e = EaseValue(ease, static_cast<float>(f));
    // Incremental repetitions add the whole change each time: from 0 to 10, repetition 2 at half
    // way gives 0 + 10 * (2 + 0.5) = 25.
    const float steps = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    // Read afresh so that components outside the mask keep what others wrote since the last step.
    TweenValue v = get_();
    for (unsigned i = 0; i < 4; ++i) {
        if ((mask_ & (1u << i)) == 0) continue;
        const float change = end_[i] - start_[i];
        float x = start_[i] + change * (steps + e);
        // The end is written exactly, not as start + change * 1 with its rounding.
        if (e == 1.0f && steps == 0.0f) x = end_[i];
        if (e == 0.0f && steps == 0.0f) x = start_[i];
        v[i] = snapping_ ? std::round(x) : x;
    }
    set_(v);
}

// --- PathTween ------------------------------------------------------------------------------

PathTween::PathTween(ValueTween::Getter get, ValueTween::Setter set,
                     std::vector<TweenValue> offsets, float duration, bool snapping)
    : get_(std::move(get)),
      set_(std::move(set)),
      offsets_(std::move(offsets)),
      duration_(std::max(duration, 0.0f)),
      snapping_(snapping) {
    // Guarantees at least one segment for `Evaluate`, and zero offsets at both ends whatever was
    // passed.
    if (offsets_.size() < 2) offsets_.assign(2, TweenValue{});
    offsets_.front() = TweenValue{};
    offsets_.back() = TweenValue{};
}

void PathTween::Startup() {
    start_ = get_();
}

void PathTween::Evaluate(double local, int loop, int /*previousLoop*/) {
    double f = duration_ > 0.0f ? local / duration_ : 1.0;
    if (local >= duration_ - kTimeEpsilon) f = 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0 - f;
    // Paths never leave their keyframes, so overshooting eases are held inside the path.
    const double e =
        std::clamp(static_cast<double>(EaseValue(ease, static_cast<float>(f))), 0.0, 1.0);
    const std::size_t segments = offsets_.size() - 1;
    const double x = e * static_cast<double>(segments);
    // At e = 1 the position equals the segment count, so it is held in the last segment to keep i
    // + 1 inside the list. With 4 segments, e = 0.6 gives x = 2.4: segment 2, u = 0.4, s = 0.352.
    const std::size_t i = std::min(static_cast<std::size_t>(x), segments - 1);
    const double u = x - static_cast<double>(i);
    // A smooth step inside each segment makes the swings turn gently at their extremes.
    const float s = static_cast<float>(u * u * (3.0 - 2.0 * u));
    TweenValue v{};
    for (unsigned c = 0; c < 4; ++c) {
        const float offset = offsets_[i][c] + (offsets_[i + 1][c] - offsets_[i][c]) * s;
        const float value = e >= 1.0 ? start_[c] : start_[c] + offset;
        v[c] = snapping_ ? std::round(value) : value;
    }
    set_(v);
}

// --- SequenceCore ---------------------------------------------------------------------------

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    // One dead step makes the whole sequence count as dead.
    for (const Step& s : steps_) {
        if (s.tween && !s.tween->TargetsAlive()) return false;
    }
    return true;
}

bool SequenceCore::ActsOn(const void* key) const {
    if (TweenCore::ActsOn(key)) return true;
    for (const Step& s : steps_) {
        if (s.tween && s.tween->ActsOn(key)) return true;
    }
    return false;
}

// Steps stay sorted by start, and `upper_bound` puts equal starts in the order they were added.
// The span is taken now, so later changes to the step's delay or loops do not lengthen the
// sequence; an endless step does not lengthen it at all.
void SequenceCore::InsertStep(double at, std::shared_ptr<TweenCore> step) {
    at = std::max(at, 0.0);
    step->nested = true;
    const double span = step->Span();
    Step s{at, std::move(step), {}};
    auto pos = std::upper_bound(steps_.begin(), steps_.end(), at,
                                [](double t, const Step& other) { return t < other.start; });
    steps_.insert(pos, std::move(s));
    lastStart_ = at;
    if (std::isfinite(span)) duration_ = std::max(duration_, at + span);
}

// Leaves `lastStart_` alone, which therefore keeps marking the last tween step.
void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    at = std::max(at, 0.0);
    Step s{at, nullptr, std::move(fn)};
    auto pos = std::upper_bound(steps_.begin(), steps_.end(), at,
                                [](double t, const Step& other) { return t < other.start; });
    steps_.insert(pos, std::move(s));
    duration_ = std::max(duration_, at);
}

// Shifting every start by the same amount keeps the list sorted.
void SequenceCore::Prepend(double seconds) {
    if (seconds <= 0.0) return;
    for (Step& s : steps_) s.start += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
}

void SequenceCore::ExtendTo(double end) {
    duration_ = std::max(duration_, end);
}

// Carries the steps from timeline time `from` to `to`. Going forwards, a callback at 1.0 fires on
// a move from 0.5 to 1.2; going backwards, callbacks stay silent. A negative `from` means that
// nothing of this pass has been played yet.
void SequenceCore::MoveSteps(double from, double to) {
    if (to >= from) {
        for (Step& s : steps_) {
            if (to + kTimeEpsilon < s.start) break;  // sorted: nothing later is reached
            if (!s.tween) {
                if (from < s.start || (from < 0.0 && s.start <= 0.0)) Fire(s.callback);
                continue;
            }
            const double end = s.start + s.tween->Span();
            if (from >= 0.0 && from > end) continue;  // finished in an earlier step
            s.tween->Goto(to - s.start);
        }
        return;
    }
    // Reverse order matters when several steps drive one property: the earliest step is rewound
    // last, so its starting value is what remains.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        Step& s = *it;
        if (!s.tween || !s.tween->started) continue;
        if (from < s.start) continue;  // never reached on the way here
        const double end = s.start + s.tween->Span();
        if (to > end) continue;  // stays at its end
        s.tween->Goto(std::max(0.0, to - s.start));
    }
}

void SequenceCore::Evaluate(double local, int loop, int previousLoop) {
    const double d = duration_;
    // Maps local time to timeline time: with a duration of 3, local time 1 of an odd yoyo
    // repetition is timeline time 2.
    auto timelineAt = [&](int l, double t) {
        return loopType == LoopType::Yoyo && l % 2 == 1 ? d - t : t;
    };
    // Repetitions skipped by a large jump are not replayed: going from 0 to 3 finishes 0 and then
    // plays into 3.
    if (previousLoop >= 0 && loop != previousLoop) {
        if (loop > previousLoop) {
            // Finish the repetition that ended, then begin the new one.
            const double endOfPrevious = timelineAt(previousLoop, d);
            MoveSteps(timeline_, endOfPrevious);
            timeline_ = endOfPrevious;
            if (loopType != LoopType::Yoyo) {
                MoveSteps(timeline_, 0.0);
                timeline_ = -1.0;  // callbacks at time 0 fire again
            }
        } else {
            // Going back to an earlier repetition rewinds to the beginning first, then plays
            // forwards to the wanted time below.
            MoveSteps(timeline_, 0.0);
            timeline_ = -1.0;
        }
    }
    const double target = timelineAt(loop, local);
    MoveSteps(timeline_, target);
    timeline_ = target;
}

}  // namespace engine::detail
