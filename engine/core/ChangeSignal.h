#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

namespace detail {
/// What a ChangeSignal and its waiting routines share (so a wait outlives the signal safely).
struct SignalState {
    std::uint64_t raised = 0;  ///< times Raise() was called
};
}  // namespace detail

/// "Something that a condition reads has changed": raised by the owner of that state, so that
/// routines waiting on the condition (WaitUntilSignalled) ask it only after a change instead of
/// every frame, and an idle window can sleep meanwhile. Main thread only. Copies share one
/// signal.
class ChangeSignal {
  public:
    /// Tells every routine waiting on this signal to ask its condition again, in the routine step
    /// of the next frame (or of this frame, when raised before that step).
    void Raise() { ++state_->raised; }
    /// Times Raise() was called.
    std::uint64_t raisedCount() const { return state_->raised; }
    /// The shared state, for the waits.
    const std::shared_ptr<detail::SignalState>& state() const { return state_; }

  private:
    std::shared_ptr<detail::SignalState> state_ = std::make_shared<detail::SignalState>();
};

/// Resumes on the first frame (after the await's frame) on which `predicate` returns true, as
/// WaitUntil does, but asks it only on the first frame after the await and then on frames after
/// `signal` was raised: the condition must read only state whose changes raise the signal.
/// While it waits unraised, the window's idle wait does not wake for it. An exception from the
/// predicate ends the routine.
class WaitUntilSignalled {
  public:
    WaitUntilSignalled(const ChangeSignal& signal, std::function<bool()> predicate)
        : signal_(signal.state()), predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::UntilSignalled, 0.0,
                                      &predicate_, signal_);
    }
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<const detail::SignalState> signal_;
    std::function<bool()> predicate_;
};

}  // namespace engine
