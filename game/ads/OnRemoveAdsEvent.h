#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tumblix {

/// Multicast callback without arguments or result, run when ads are removed. Subscribers run
/// in the order added. Main thread only.
class OnRemoveAdsEvent {
  public:
    /// Adds `callback`; an empty function is ignored.
    void Add(std::function<void()> callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }
    /// True when anything subscribed.
    bool HasSubscribers() const { return !callbacks_.empty(); }
    /// Number of subscribers.
    std::size_t size() const { return callbacks_.size(); }
    /// Runs every subscriber added before this call.
    void Invoke() const {
        const std::vector<std::function<void()>> current = callbacks_;
        for (const auto& callback : current) callback();
    }

  private:
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace tumblix
