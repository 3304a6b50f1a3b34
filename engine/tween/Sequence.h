#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

/// A timeline of tweens. Steps are added while the sequence is being built (in the frame it
/// was made, before it has played); they then run at their places in time. A tween added to a
/// sequence is driven by it and no longer plays on its own. The sequence's length is the end of
/// its last step or interval. Make one with `Tweens::NewSequence()`. Default ease: linear.
class Sequence : public Tween {
  public:
    /// An empty handle.
    Sequence() = default;
    /// Wraps a sequence made by the library.
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    /// Adds `tween` after everything added so far.
    Sequence& Append(const Tween& tween);
    /// Adds `tween` at the start time of the step added last, so both run together.
    Sequence& Join(const Tween& tween);
    /// Adds `tween` at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    /// Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a pause of `seconds` at the start, moving every step later.
    Sequence& PrependInterval(float seconds);
    /// Calls `fn` when the sequence reaches its current end.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Calls `fn` when the sequence reaches `seconds`.
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

    /// As on Tween, returning the sequence for further building.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnStepComplete(std::function<void()> fn);
    Sequence& OnKill(std::function<void()> fn);

  private:
    detail::SequenceCore* sequence() const;
    /// True when steps may still be added; logs a warning naming `what` otherwise.
    bool CanBuild(const char* what) const;
    /// Takes `tween` out of the manager so that this sequence drives it; false when it cannot
    /// be a step (empty, killed, already nested, started, or this sequence itself).
    bool Adopt(const Tween& tween, const char* what) const;
};

}  // namespace engine
