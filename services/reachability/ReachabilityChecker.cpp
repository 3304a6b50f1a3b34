/*
 * Runs connection probes on a detached thread and carries each change of result to the main
 * thread. StartChecks launches Work, which loops through probe, compare, post and timed wait until
 * the stop flag is set. The thread shares ownership of Worker, so the mutex and pipe stay valid
 * after the checker is gone, while posted changes hold Shared only weakly. The destructor sets the
 * flag first and then wakes both places where the thread can be waiting: the condition variable
 * and the probe's poll.
 */
#include "services/reachability/ReachabilityChecker.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/reachability/TcpProbe.h"

namespace services::reachability {

ReachabilityChecker::Worker::Worker() {
    // If the pipe cannot be made, both ends stay -1 and a probe in progress ends by its own
    // timeout instead.
    if (::pipe2(cancel, O_CLOEXEC | O_NONBLOCK) != 0) cancel[0] = cancel[1] = -1;
}

ReachabilityChecker::Worker::~Worker() {
    for (int fd : cancel)
        if (fd >= 0) ::close(fd);
}

ReachabilityChecker::ReachabilityChecker(engine::Engine& engine, ReachabilitySettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

ReachabilityChecker::~ReachabilityChecker() {
    {
        std::lock_guard lock(worker_->mutex);
        // Set under the mutex, so Work has either finished posting or sees the flag before it
        // touches the engine again.
        worker_->stopping = true;
    }
    worker_->wake.notify_all();
    if (worker_->cancel[1] >= 0) {
        const char stop = 1;
        // The byte is never read, so the pipe stays readable and also ends later waits of the same
        // probe.
        [[maybe_unused]] const ssize_t n = ::write(worker_->cancel[1], &stop, 1);
    }
}

void ReachabilityChecker::StartChecks() {
    if (started_) return;
    if (settings_.host.empty()) {
        engine::Log::Info(
            "ReachabilityChecker --> no probe host is set (Reachability.host of the services "
            "settings); connection checks are off");
        return;
    }
    started_ = true;
    // Detached: the thread holds what it uses, and the destructor only tells it to stop.
    std::thread(Work, worker_, std::ref(engine_), settings_, std::weak_ptr<Shared>(shared_))
        .detach();
}

NetworkStatus ReachabilityChecker::Status() const {
    return shared_->status;
}

void ReachabilityChecker::SetStatusChangedListener(std::function<void()> listener) {
    shared_->listener = std::move(listener);
}

long ReachabilityChecker::ChecksDone() const {
    std::lock_guard lock(worker_->mutex);
    return worker_->checks;
}

void ReachabilityChecker::Work(std::shared_ptr<Worker> worker, engine::Engine& engine,
                               ReachabilitySettings settings, std::weak_ptr<Shared> shared) {
    // Zero, negative or NaN becomes one second, which keeps the loop from spinning.
    const auto interval = std::chrono::duration<double>(
        settings.intervalSeconds > 0.0f ? settings.intervalSeconds : 1.0f);
    NetworkStatus last = NetworkStatus::PendingCheck;
    std::unique_lock lock(worker->mutex);
    while (!worker->stopping) {
        lock.unlock();
        const ProbeResult result =
            TcpProbe(settings.host, settings.port, settings.timeoutSeconds, worker->cancel[0]);
        const NetworkStatus seen = result == ProbeResult::Connected
                                       ? NetworkStatus::Connected
                                       : NetworkStatus::NoDNSConnection;
        lock.lock();
        if (worker->stopping) break;  // the checker (and maybe the engine) is gone
        // A probe never yields PendingCheck, so the first finished check always posts.
        if (seen != last) {
            last = seen;
            // Posted under the lock: the destructor's stop cannot pass it, so the engine lives.
            engine.mainThread().Post([shared, seen] {
                std::shared_ptr<Shared> alive = shared.lock();
                if (!alive) return;
                alive->status = seen;
                if (alive->listener) alive->listener();
            });
        }
        ++worker->checks;
        worker->wake.wait_for(lock, interval, [&] { return worker->stopping; });
    }
}

}  // namespace services::reachability
