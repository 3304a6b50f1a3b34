/*
 * Probes the configured host on a worker thread and hands changes of status to the main thread.
 * StartChecks launches Work, which probes, posts a change to the engine's queue and then sleeps
 * until the next round or the stop. The mutex guards the stop flag and the check count, while
 * status and listener are touched on the main thread alone and need no lock.
 */
#include "services/reachability/ReachabilityChecker.h"

#include <chrono>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/reachability/TcpProbe.h"

namespace services::reachability {

ReachabilityChecker::ReachabilityChecker(engine::Engine& engine, ReachabilitySettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

ReachabilityChecker::~ReachabilityChecker() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ReachabilityChecker::StartChecks() {
    if (worker_.joinable()) return;
    if (settings_.host.empty()) {
        engine::Log::Info(
            "ReachabilityChecker --> no probe host is set (Reachability.host of the services "
            "settings); connection checks are off");
        return;
    }
    worker_ = std::thread([this] { Work(); });
}

NetworkStatus ReachabilityChecker::Status() const {
    return shared_->status;
}

void ReachabilityChecker::SetStatusChangedListener(std::function<void()> listener) {
    shared_->listener = std::move(listener);
}

long ReachabilityChecker::ChecksDone() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

void ReachabilityChecker::Work() {
    const auto interval = std::chrono::duration<double>(
        settings_.intervalSeconds > 0.0f ? settings_.intervalSeconds : 1.0f);
    // A probe never yields PendingCheck, so the first result always counts as a change and is
    // posted.
    NetworkStatus last = NetworkStatus::PendingCheck;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The probe can block for seconds; running it unlocked lets ChecksDone answer meanwhile.
        lock.unlock();
        const ProbeResult result =
            TcpProbe(settings_.host, settings_.port, settings_.timeoutSeconds);
        const NetworkStatus seen = result == ProbeResult::Connected
                                       ? NetworkStatus::Connected
                                       : NetworkStatus::NoDNSConnection;
        if (seen != last) {
            last = seen;
            std::weak_ptr<Shared> weak = shared_;
            engine_.mainThread().Post([weak, seen] {
                std::shared_ptr<Shared> shared = weak.lock();
                if (!shared) return;
                // Stored before the listener runs, so a listener that calls Status() sees the new
                // value.
                shared->status = seen;
                if (shared->listener) shared->listener();
            });
        }
        lock.lock();
        ++checks_;
        // The interval counts from the end of a probe: with 15 seconds, a probe that took 3 puts
        // two starts about 18 apart.
        wake_.wait_for(lock, interval, [this] { return stopping_; });
    }
}

}  // namespace services::reachability
