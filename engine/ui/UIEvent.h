#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added (a button's onClick). Listeners
/// stay until removed; a listener that throws is logged and the others still run.
class UIEvent {
  public:
    using Listener = std::function<void()>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener listener);
    /// Removes one listener (nothing for an unknown id).
    void RemoveListener(int id);
    /// Removes every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Calls every listener, in order. Listeners added during the call run from the next one.
    void Invoke();
    /// Number of listeners.
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
