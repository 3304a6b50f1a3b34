#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace services::ads {

/// A multicast ad event: every subscribed handler runs, in the order subscribed, with the ad
/// that raised the event and the event's arguments. Handlers stay until Clear(). Main thread
/// only; whoever raises keeps the sender alive until Raise returns.
template <class Sender, class Args>
class AdEvent {
  public:
    /// A handler: (the ad that raised the event, its arguments).
    using Handler = std::function<void(Sender& sender, const Args& args)>;

    /// Adds `handler`; an empty function is ignored.
    void Subscribe(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    /// Number of subscribed handlers.
    std::size_t SubscriberCount() const { return handlers_.size(); }
    /// Runs every handler subscribed before this call with (`sender`, `args`); a handler added
    /// by one of them runs from the next raise on.
    void Raise(Sender& sender, const Args& args) const {
        const std::vector<Handler> current = handlers_;
        for (const Handler& handler : current) handler(sender, args);
    }
    /// Removes every handler.
    void Clear() { handlers_.clear(); }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace services::ads
