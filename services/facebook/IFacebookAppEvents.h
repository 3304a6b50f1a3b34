#pragma once

#include <optional>
#include <string_view>

#include "services/facebook/AppEventParameters.h"

namespace services::facebook {

/// The app-events part of the Facebook service as the game uses it.
class IFacebookAppEvents {
  public:
    virtual ~IFacebookAppEvents() = default;

    /// App event `logEvent` with an optional value to sum and optional parameters
    /// (`parameters` may be null; it is read during the call only).
    virtual void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                             const AppEventParameters* parameters) = 0;
    /// Purchase of `logPurchase` units of `currency`, with optional parameters (may be null).
    virtual void LogPurchase(float logPurchase, std::string_view currency,
                             const AppEventParameters* parameters) = 0;
};

}  // namespace services::facebook
