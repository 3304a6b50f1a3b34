#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

namespace detail {
class RoutineTask;
struct SignalState;
/// What a suspended routine waits for.
enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    Until,
    While,
    EndOfFrame,
    UntilSignalled
};
/// Parks the routine run by `task` at handle `at` until the wait ends. Returns false when the
/// routine has no task (it then continues at once). `signal` is for UntilSignalled.
bool SuspendRoutine(RoutineTask* task, std::coroutine_handle<> at, WaitKind kind, double seconds,
                    const std::function<bool()>* predicate,
                    std::shared_ptr<const SignalState> signal = nullptr);
}  // namespace detail

/// A timed routine: a C++20 coroutine that the engine resumes at the frame its wait ends.
/// Write one as a function returning `engine::Routine` that uses `co_await` on the waits below
/// or on another Routine (which then runs to its end first) and `co_return` to finish. A
/// Routine does nothing until it is started (Component::StartRoutine) or awaited. Move-only;
/// destroying an unstarted Routine frees its frame.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Resumes the awaiting routine when a nested routine ends.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;   ///< the engine task that runs this chain
        std::coroutine_handle<> continuation;  ///< the routine awaiting this one, if any
        std::exception_ptr exception;          ///< what escaped the body, if anything

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    /// Runs a nested routine inside the awaiting one; rethrows what escaped it.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    /// An empty routine (starting or awaiting it does nothing).
    Routine() = default;
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True when this holds a coroutine frame.
    bool valid() const { return static_cast<bool>(handle_); }
    /// True when the body has run to its end.
    bool done() const { return !handle_ || handle_.done(); }
    /// Gives up ownership of the frame (the engine's task takes it).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

    NestedAwaiter operator co_await() && noexcept { return {handle_}; }
    NestedAwaiter operator co_await() & noexcept { return {handle_}; }

  private:
    Handle handle_;
};

/// Names one started routine so it can be stopped. A default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;  ///< 0 = none
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Base of the waits: each co_await of one parks the routine until its condition ends it.
/// A wait can be stored and awaited again; each await starts afresh. Every wait lasts at least
/// until the next frame.
template <detail::WaitKind K>
struct BasicWait {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, K, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the routine step of the next frame.
struct NextFrame : BasicWait<detail::WaitKind::NextFrame> {};
/// Resumes at the end of the current frame (after render); awaited during or after that step,
/// at the end of the next frame.
struct EndOfFrame : BasicWait<detail::WaitKind::EndOfFrame> {};
using WaitForEndOfFrame = EndOfFrame;

/// Resumes on the first frame whose scaled time is at least the await's time plus `seconds`.
/// Never ends while the time scale is 0 (unless `seconds` <= 0: then on the next frame).
class WaitForSeconds {
  public:
    /// seconds of scaled time
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::Seconds, seconds_,
                                      nullptr);
    }
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

/// Ends as WaitForSeconds(seconds) does, on the same frame in every run, but a still window
/// wakes for it only while `wakeIf` returns true (asked between frames, on the main thread):
/// for a periodic check that would change nothing now, such as refreshing what is already
/// shown. In a frame that runs for anything else the wait ends as usual. An exception from
/// `wakeIf` counts as true.
class WaitForSecondsWakingIf {
  public:
    /// seconds of scaled time
    WaitForSecondsWakingIf(float seconds, std::function<bool()> wakeIf)
        : seconds_(seconds), wakeIf_(std::move(wakeIf)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::Seconds, seconds_,
                                      &wakeIf_);
    }
    void await_resume() const noexcept {}

  private:
    float seconds_;
    std::function<bool()> wakeIf_;
};

/// Like WaitForSeconds but on unscaled time: the time scale does not slow it.
class WaitForRealSeconds {
  public:
    /// seconds of unscaled time
    explicit WaitForRealSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::RealSeconds, seconds_,
                                      nullptr);
    }
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

/// Resumes on the first frame (after the await's frame) on which `predicate` returns true; it
/// is asked once per frame in the routine step. An exception from it ends the routine.
class WaitUntil {
  public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::Until, 0.0,
                                      &predicate_);
    }
    void await_resume() const noexcept {}
    /// The condition itself.
    const std::function<bool()>& predicate() const { return predicate_; }

  private:
    std::function<bool()> predicate_;
};

/// Resumes on the first frame (after the await's frame) on which `predicate` returns false.
class WaitWhile {
  public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendRoutine(h.promise().task, h, detail::WaitKind::While, 0.0,
                                      &predicate_);
    }
    void await_resume() const noexcept {}

  private:
    std::function<bool()> predicate_;
};

}  // namespace engine
