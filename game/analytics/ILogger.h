#pragma once

#include <optional>
#include <string_view>

#include "game/analytics/Decimal.h"
#include "game/analytics/LogParameters.h"

namespace tumblix {

/// One analytics back end as the event dispatcher sees it. Parameter maps may be null and are
/// read during the call only.
class ILogger {
  public:
    virtual ~ILogger() = default;

    /// A custom event with optional parameters.
    virtual void LogCustom(std::string_view eventName, const LogParameters* parameters) = 0;
    /// A purchase; `price` may be absent.
    virtual void LogPurchase(std::optional<Decimal> price, std::string_view currency, bool success,
                             std::string_view itemId) = 0;
    /// The start of a checkout.
    virtual void LogStartCheckout(std::optional<Decimal> price, std::string_view currency,
                                  int itemCount, const LogParameters* customAttributes) = 0;
    /// A share.
    virtual void LogShare(std::string_view method, std::string_view contentName,
                          std::string_view contentType, std::string_view contentId,
                          const LogParameters* customAttributes) = 0;
    /// A rating.
    virtual void LogRating(std::string_view contentName, std::string_view contentType,
                           std::string_view contentId, const LogParameters* customAttributes) = 0;
    /// A level achieved; `logDict` holds "Level" -> `level`.
    virtual void LogAchieveLevel(std::string_view level, const LogParameters* logDict) = 0;
    /// An achievement unlocked; `logDict` holds "Description" -> `achievement`.
    virtual void LogUnlockAchievement(std::string_view achievement,
                                      const LogParameters* logDict) = 0;
};

}  // namespace tumblix
