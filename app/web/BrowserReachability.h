#pragma once

#include <functional>

#include "services/reachability/IReachabilityChecker.h"

namespace tumblix::web {

/// The reachability checker of the web page: the browser's own online state (navigator.onLine,
/// which follows its online and offline events) instead of a probing thread, which a page built
/// without threads cannot start. Poll() runs on the main thread once a frame and tells the
/// listener of each change.
class BrowserReachability final : public services::reachability::IReachabilityChecker {
  public:
    /// `online`: reads the browser's state (true when it reports a connection).
    explicit BrowserReachability(std::function<bool()> online) : online_(std::move(online)) {}

    void StartChecks() override { started_ = true; }
    services::reachability::NetworkStatus Status() const override { return status_; }
    void SetStatusChangedListener(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }
    /// Reads the browser's state once checks have started; a change calls the listener.
    void Poll() {
        if (!started_) return;
        const auto now = online_() ? services::reachability::NetworkStatus::Connected
                                   : services::reachability::NetworkStatus::NoDNSConnection;
        if (now == status_) return;
        status_ = now;
        if (listener_) listener_();
    }

  private:
    std::function<bool()> online_;
    std::function<void()> listener_;
    services::reachability::NetworkStatus status_ =
        services::reachability::NetworkStatus::PendingCheck;
    bool started_ = false;
};

}  // namespace tumblix::web
