#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "services/reachability/IReachabilityChecker.h"
#include "services/reachability/ReachabilitySettings.h"

namespace engine {
class Engine;
}

namespace services::reachability {

/// The reachability checker: a worker thread connects to the configured host and port (TCP,
/// with a timeout) at once and then every `intervalSeconds`, and posts each status change to
/// the engine's main-thread queue, where the status is updated and the listener runs. A
/// connection accepted is `Connected`; a host that does not resolve or a connection refused or
/// timed out is `NoDNSConnection`. With an empty host, StartChecks logs that the checks are off
/// and the status stays `PendingCheck`. The destructor stops the worker without waiting for it:
/// a probe in progress is woken and ends on its own (so a quit never waits for a host that does
/// not answer); a change still queued for the main thread, or found after the stop, is dropped.
class ReachabilityChecker final : public IReachabilityChecker {
  public:
    ReachabilityChecker(engine::Engine& engine, ReachabilitySettings settings);
    ~ReachabilityChecker() override;
    ReachabilityChecker(const ReachabilityChecker&) = delete;
    ReachabilityChecker& operator=(const ReachabilityChecker&) = delete;

    void StartChecks() override;
    NetworkStatus Status() const override;
    void SetStatusChangedListener(std::function<void()> listener) override;

    /// Number of checks finished so far (any thread).
    long ChecksDone() const;

  private:
    // What the worker and the posted changes share; a posted change holds it weakly.
    struct Shared {
        NetworkStatus status = NetworkStatus::PendingCheck;  // main thread
        std::function<void()> listener;                      // main thread
    };
    // What the checker and its worker share; the worker holds it, so it may outlive the checker.
    struct Worker {
        Worker();
        ~Worker();
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;     // under mutex; no change is posted once it is set
        long checks = 0;           // under mutex
        int cancel[2] = {-1, -1};  // a pipe: written to at the stop, it wakes a waiting probe
    };

    static void Work(std::shared_ptr<Worker> worker, engine::Engine& engine,
                     ReachabilitySettings settings, std::weak_ptr<Shared> shared);

    engine::Engine& engine_;
    ReachabilitySettings settings_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<Worker> worker_ = std::make_shared<Worker>();
    bool started_ = false;
};

}  // namespace services::reachability
