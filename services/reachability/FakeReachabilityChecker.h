#pragma once

#include <functional>

#include "services/reachability/IReachabilityChecker.h"

namespace services::reachability {

/// A checker for tests: the test sets the status, and the listener runs at once.
class FakeReachabilityChecker final : public IReachabilityChecker {
  public:
    void StartChecks() override { ++startCount; }
    NetworkStatus Status() const override { return status_; }
    void SetStatusChangedListener(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }

    /// Sets the status and notifies the listener, as a finished check that saw a change does.
    void Report(NetworkStatus status) {
        status_ = status;
        if (listener_) listener_();
    }
    /// True while a listener is set.
    bool HasListener() const { return static_cast<bool>(listener_); }

    int startCount = 0;

  private:
    NetworkStatus status_ = NetworkStatus::PendingCheck;
    std::function<void()> listener_;
};

}  // namespace services::reachability
