#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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
/// and the status stays `PendingCheck`. The destructor stops and joins the worker; a change
/// still queued for the main thread is then dropped.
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
    void Work();

    engine::Engine& engine_;
    ReachabilitySettings settings_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    long checks_ = 0;
    std::thread worker_;
};

}  // namespace services::reachability
