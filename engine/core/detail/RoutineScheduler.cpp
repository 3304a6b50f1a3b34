/*
 * Runs one engine's coroutines as tasks. Start runs a routine at once up to its first wait;
 * SuspendRoutine hands that wait to Suspend, which records it in the task, and RunDue or
 * RunEndOfFrame calls Resume once it is over. Stopping or finishing marks a task dead and destroys
 * its coroutine, but the task object stays until Compact, so pointers and indexes hold while
 * routines start and stop one another.
 */
#include "engine/core/detail/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/ChangeSignal.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/World.h"

namespace engine::detail {
namespace {

// Slack when comparing clock readings with a wait's end, seconds. Far below one frame; it
// keeps a wait of exactly N frames from slipping a frame through float rounding.
constexpr double kTimeSlack = 1e-6;

std::string OwnerName(const RoutineTask& task) {
    return task.owner ? task.owner->ClassName() : std::string("Engine");
}

std::string OwnerContext(const RoutineTask& task) {
    return task.owner && task.owner->gameObject() ? task.owner->gameObject()->name()
                                                  : std::string();
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner) {
        SceneObject* object = owner->gameObject();
        // The owner must not be on its way out and must sit in an active object; otherwise nothing
        // runs and the caller gets a default handle.
        if (owner->destroying_ || !object || !object->activeInHierarchy()) {
            Log::Error(owner->ClassName() +
                           " :: StartRoutine :: cannot start a routine: the object '" +
                           (object ? object->name() : std::string()) + "' is inactive",
                       object ? object->name() : std::string());
            return {};
        }
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = owner;
    task->top = routine.Release();
    // Set before the first Resume, because a wait reaches its task, and through it the scheduler,
    // by this pointer.
    task->top.promise().task = task.get();
    // This reference survives growth of tasks_ during Resume: the vector holds unique_ptrs, so the
    // tasks themselves do not move.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    ++live_;
    if (owner) owner->routines_.push_back(&ref);
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    if (!task.owner) return;
    auto& list = task.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), &task), list.end());
    task.owner = nullptr;
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.dead) return;
    task.dead = true;
    --live_;
    Unlink(task);
    task.kind = WaitKind::None;
    // A coroutine cannot be destroyed while it is executing. When a routine stops itself, Resume
    // destroys it after control comes back.
    if (!task.running && task.top) {
        // The handle is emptied before destroy, since destructors of the coroutine's locals may
        // call back into the scheduler and must not find it again.
        auto top = std::exchange(task.top, {});
        top.destroy();
    }
}

void RoutineScheduler::Stop(Component* owner, RoutineHandle handle) {
    if (!handle) return;
    for (auto& task : tasks_) {
        if (task->id == handle.id) {
            if (task->owner == owner && !task->dead) Stop(*task);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // Works on a copy, because Stop calls Unlink, which erases from owner.routines_ during the
    // loop.
    auto list = owner.routines_;
    for (RoutineTask* task : list) Stop(*task);
}

void RoutineScheduler::StopEverything() {
    // The size is read anew each turn, so a task added while others are being destroyed is stopped
    // too.
    for (std::size_t i = 0; i < tasks_.size(); ++i) Stop(*tasks_[i]);
    Compact();
}

bool RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind,
                               double seconds, const std::function<bool()>* predicate,
                               std::shared_ptr<const SignalState> signal) {
    const TimeState& time = engine_.time();
    task.resumeAt = at;
    task.kind = kind;
    // RunDue skips a task whose wait began in the current frame. A 0 s wait begun in frame 7 is
    // therefore first looked at in frame 8.
    task.frame = time.frameCount;
    switch (kind) {
        case WaitKind::Seconds:
            task.until = time.time + seconds;
            task.predicate = predicate ? *predicate : nullptr;  // WaitForSecondsWakingIf
            break;
        case WaitKind::RealSeconds:
            task.until = time.unscaledTime + seconds;
            break;
        case WaitKind::Until:
        case WaitKind::While:
            task.predicate = predicate ? *predicate : nullptr;
            break;
        case WaitKind::UntilSignalled:
            task.predicate = predicate ? *predicate : nullptr;
            task.signal = std::move(signal);
            task.signalLooked = false;
            break;
        case WaitKind::EndOfFrame:
            // RunDue leaves this kind alone; only the queue brings the task back.
            endOfFrame_.push_back(&task);
            break;
        default:
            break;
    }
    return true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.dead || task.running || !task.top) return;
    std::coroutine_handle<> at = task.resumeAt ? task.resumeAt : task.top;
    // The old wait is cleared before the coroutine runs, because it may suspend again inside
    // at.resume(), and Suspend then fills these same fields. Clearing them afterwards would wipe
    // out the new wait.
    task.resumeAt = {};
    task.kind = WaitKind::None;
    task.predicate = nullptr;
    task.signal = nullptr;
    task.running = true;
    at.resume();
    task.running = false;
    // Looks at the outermost coroutine, whichever one was resumed: the task ends only when that
    // one is done.
    if (task.top.done()) {
        std::exception_ptr error = task.top.promise().exception;
        if (error) Fail(task, error);
        Finish(task);
    } else if (task.dead) {
        auto top = std::exchange(task.top, {});
        top.destroy();
    }
}

void RoutineScheduler::Fail(RoutineTask& task, std::exception_ptr error) {
    if (task.dead) return;  // stopped meanwhile: its end is not reported
    Log::Exception(OwnerName(task), "routine", Log::Describe(error), OwnerContext(task));
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // The task is already dead here when the routine stopped itself and then ran to its end. Stop
    // has lowered live_ by then, and it must not drop twice.
    if (!task.dead) {
        task.dead = true;
        --live_;
        Unlink(task);
    }
    if (task.top) {
        auto top = std::exchange(task.top, {});
        top.destroy();
    }
}

void RoutineScheduler::RunDue() {
    const TimeState& time = engine_.time();
    // Uses an index because a resumed routine may start others and grow tasks_, which would
    // invalidate iterators. A routine started and suspended meanwhile carries the current frame
    // and is passed over.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running || task.frame >= time.frameCount) continue;
        bool due = false;
        switch (task.kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                // A reading of 0.9999999 against an end of 1.0 is already due. The wake condition
                // is not asked here; it counts only in SecondsUntilNextWake.
                due = time.time + kTimeSlack >= task.until;
                break;
            case WaitKind::RealSeconds:
                due = time.unscaledTime + kTimeSlack >= task.until;
                break;
            case WaitKind::UntilSignalled:
            case WaitKind::Until:
            case WaitKind::While: {
                if (task.kind == WaitKind::UntilSignalled) {
                    // Asked on the first frame after the await, then only after a raise.
                    const std::uint64_t raised = task.signal ? task.signal->raised : 0;
                    if (task.signalLooked && raised == task.signalSeen) continue;
                    task.signalLooked = true;
                    // Stored before the predicate is asked, so a raise made by the predicate
                    // itself leads to another look next frame. Several raises between two looks
                    // cause one look.
                    task.signalSeen = raised;
                }
                bool holds = false;
                try {
                    // An empty predicate reads as false: Until keeps waiting, While ends at once.
                    holds = task.predicate && task.predicate();
                } catch (...) {
                    // Fail must come before Stop: it ignores dead tasks, and Stop clears the owner
                    // that the log entry names.
                    Fail(task, std::current_exception());
                    Stop(task);
                    continue;
                }
                if (task.dead) continue;  // the condition stopped its own routine
                due = task.kind == WaitKind::While ? !holds : holds;
                break;
            }
            default:
                break;
        }
        if (due) Resume(task);
    }
}

namespace {

// The wake condition of a seconds wait (WaitForSecondsWakingIf); none: it always wakes.
bool WakesFor(const RoutineTask& task) {
    if (!task.predicate) return true;
    try {
        return task.predicate();
    } catch (...) {
        return true;  // the frame that resumes the routine will meet the failure
    }
}

}  // namespace

double RoutineScheduler::SecondsUntilNextWake() const {
    const TimeState& time = engine_.time();
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tasks_) {
        const RoutineTask& task = *t;
        if (task.dead) continue;
        switch (task.kind) {
            case WaitKind::Seconds:
                // Scaled time stands still at time scale 0: such a wait does not wake by itself.
                // A wait with a wake condition counts only while the condition holds.
                if (time.timeScale > 0.0f && WakesFor(task)) {
                    // Dividing by the scale turns scaled seconds into unscaled ones: 3 s left is
                    // 1.5 s at scale 2 and 6 s at scale 0.5. An overdue wait gives 0, not a
                    // negative time.
                    next = std::min(next, std::max(0.0, (task.until - time.time) / time.timeScale));
                }
                break;
            case WaitKind::RealSeconds:
                next = std::min(next, std::max(0.0, task.until - time.unscaledTime));
                break;
            case WaitKind::UntilSignalled:
                // Nothing to do until the signal is raised (or the first look is due).
                if (!task.signalLooked || (task.signal && task.signal->raised != task.signalSeen))
                    return 0.0;
                break;
            case WaitKind::None:
                break;
            default:
                return 0.0;
        }
    }
    return next;
}

void RoutineScheduler::RunEndOfFrame() {
    // The list is moved out first, so a routine that awaits the end of the frame again while being
    // resumed joins the next batch instead of this loop.
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (RoutineTask* task : batch)
        if (!task->dead && task->kind == WaitKind::EndOfFrame) Resume(*task);
}

void RoutineScheduler::Compact() {
    // This list is cleaned before tasks_, because erasing a task frees it and would leave pointers
    // here dangling. A dead task that is still running is kept, as Resume touches it once the
    // coroutine returns.
    endOfFrame_.erase(std::remove_if(endOfFrame_.begin(), endOfFrame_.end(),
                                     [](RoutineTask* t) { return t->dead; }),
                      endOfFrame_.end());
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) { return t->dead && !t->running; }),
                 tasks_.end());
}

bool SuspendRoutine(RoutineTask* task, std::coroutine_handle<> at, WaitKind kind, double seconds,
                    const std::function<bool()>* predicate,
                    std::shared_ptr<const SignalState> signal) {
    if (!task) {
        Log::Error("Routine :: wait :: the routine was not started by the engine; it goes on");
        return false;
    }
    return task->scheduler->Suspend(*task, at, kind, seconds, predicate, std::move(signal));
}

}  // namespace engine::detail
