#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace engine::detail {

class RoutineScheduler;

/// One started routine: its outermost coroutine, where to resume it and what it waits for.
class RoutineTask {
  public:
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // nullptr: owned by the engine
    Routine::Handle top;
    std::coroutine_handle<> resumeAt;
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;  // frame in which the wait began
    double until = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<const SignalState> signal;  // UntilSignalled: what tells it to look again
    std::uint64_t signalSeen = 0;               // the signal's count when last looked at
    bool signalLooked = false;                  // the predicate was asked since the await
    bool running = false;
    bool dead = false;
};

/// The routines of one engine, resumed in frame steps 5 and 8.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineTask& task);
    /// Stops the task named by `handle` if `owner` owns it.
    void Stop(Component* owner, RoutineHandle handle);
    void StopAll(Component& owner);
    void StopEverything();
    bool Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds,
                 const std::function<bool()>* predicate, std::shared_ptr<const SignalState> signal);
    void RunDue();
    void RunEndOfFrame();
    void Compact();
    std::size_t live() const { return live_; }
    /// Unscaled seconds until the earliest waiting routine may resume: 0 when one waits for a
    /// frame, a condition or the end of a frame, or for a signal that was raised (or not yet
    /// looked at); infinity when none waits on anything that ends by itself. A seconds wait
    /// with a wake condition (WaitForSecondsWakingIf) counts only while the condition holds.
    double SecondsUntilNextWake() const;

  private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Fail(RoutineTask& task, std::exception_ptr error);
    void Unlink(RoutineTask& task);

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<RoutineTask*> endOfFrame_;
    std::uint64_t nextId_ = 1;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
