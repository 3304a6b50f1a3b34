/*
 * Builds a timeline by passing each step to the shared core with a time worked out from what was
 * added before. An added tween must pass two gates, CanBuild for the state of the sequence and
 * then Adopt for the tween itself. A call stopped at a gate changes nothing but still returns the
 * sequence, so a chain of calls carries on.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The unchecked cast relies on the constructor, which accepts only a SequenceCore. The callers run
// CanBuild first, which rules out a null core.
detail::SequenceCore* Sequence::sequence() const {
    return static_cast<detail::SequenceCore*>(core_.get());
}

bool Sequence::CanBuild(const char* what) const {
    // An empty or killed sequence ignores steps silently; only one that has started or is nested
    // earns a warning.
    if (!core_ || core_->killed) return false;
    if (core_->started || core_->nested) {
        Log::Warning(std::string("Sequence :: ") + what +
                     " :: the sequence has already started; step ignored");
        return false;
    }
    return true;
}

// Only tests the tween and changes nothing; the InsertStep call that follows hands it over.
// Refusing nested tweens keeps one tween from being driven by two sequences.
bool Sequence::Adopt(const Tween& tween, const char* what) const {
    const auto& step = tween.core();
    if (!step || step->killed) return false;
    if (step == core_ || step->nested || step->started) {
        Log::Warning(std::string("Sequence :: ") + what +
                     " :: the tween is this sequence, in another one or already playing; ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (CanBuild("Append") && Adopt(tween, "Append")) {
        // The current length is the start time: with 2 seconds built so far, the new step begins
        // at 2.
        sequence()->InsertStep(sequence()->LoopDuration(), tween.core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (CanBuild("Join") && Adopt(tween, "Join")) {
        sequence()->InsertStep(sequence()->LastStepStart(), tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (CanBuild("Insert") && Adopt(tween, "Insert")) {
        sequence()->InsertStep(seconds, tween.core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Zero, negative and NaN lengths all fail this comparison and are ignored without a warning.
    if (CanBuild("AppendInterval") && seconds > 0.0f) {
        sequence()->ExtendTo(sequence()->LoopDuration() + seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanBuild("PrependInterval") && seconds > 0.0f) sequence()->Prepend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (CanBuild("AppendCallback")) {
        sequence()->InsertCallback(sequence()->LoopDuration(), std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (CanBuild("InsertCallback")) sequence()->InsertCallback(seconds, std::move(fn));
    return *this;
}

// This and the setters below hide the Tween versions to return Sequence&, so that Append and the
// like can still follow. The Tween:: prefix is essential, since an unqualified call would recurse
// without end.
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
    Tween::SetUpdate(unscaledTime);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> fn) {
    Tween::OnKill(std::move(fn));
    return *this;
}

}  // namespace engine
