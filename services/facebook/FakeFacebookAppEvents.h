#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/facebook/IFacebookAppEvents.h"

namespace services::facebook {

/// Scriptable Facebook app events for tests: records every call and can be told to fail.
class FakeFacebookAppEvents final : public IFacebookAppEvents {
  public:
    /// One recorded call.
    struct Event {
        std::string kind{};                              ///< "appEvent" or "purchase"
        std::string name{};                              ///< app event name (empty for purchases)
        std::optional<float> valueToSum{};               ///< app events only
        float amount = 0;                                ///< purchases only
        std::string currency{};                          ///< purchases only
        std::optional<AppEventParameters> parameters{};  ///< copy of the map; none when null
    };

    /// When true every call throws std::runtime_error before recording anything; default false.
    bool throwOnEveryCall = false;

    /// The IFacebookAppEvents operations: recorded in events().
    void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                     const AppEventParameters* parameters) override;
    void LogPurchase(float logPurchase, std::string_view currency,
                     const AppEventParameters* parameters) override;

    /// Recorded calls, oldest first.
    const std::vector<Event>& events() const { return events_; }
    /// Names of the recorded app events, oldest first.
    std::vector<std::string> AppEventNames() const;
    /// Forgets every recorded call.
    void Clear() { events_.clear(); }

  private:
    std::vector<Event> events_;
};

}  // namespace services::facebook
