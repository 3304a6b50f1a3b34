#pragma once

#include <functional>

#include "services/reachability/NetworkStatus.h"

namespace services::reachability {

/// The network reachability checker the game talks to: a start operation, the current status
/// and a status-change notification, delivered on the main thread.
class IReachabilityChecker {
  public:
    virtual ~IReachabilityChecker() = default;
    /// Starts the checks (again calls change nothing).
    virtual void StartChecks() = 0;
    /// The status of the last finished check (main thread).
    virtual NetworkStatus Status() const = 0;
    /// Called on the main thread after each status change; empty removes it.
    virtual void SetStatusChangedListener(std::function<void()> listener) = 0;
};

}  // namespace services::reachability
