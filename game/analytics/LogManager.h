#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/analytics/Decimal.h"
#include "game/analytics/LogParameters.h"
#include "game/analytics/LoggerBase.h"

namespace tumblix {

/// The one entry for analytics events: forwards every call to each logger registered on the
/// current engine, in registration order (each engine has its own loggers; without an engine
/// nothing is registered or sent). An error inside one logger is dropped and the next logger
/// still gets the call. Main thread only.
class LogManager {
  public:
    /// Registers `logger` unless a logger of the same name (exact comparison; two unnamed
    /// loggers count as equal) is registered already. A null logger is ignored.
    static void AddLogger(std::shared_ptr<LoggerBase> logger);
    /// AddLogger for each element in order, so a duplicate inside the list is ignored too.
    static void AddLoggers(const std::vector<std::shared_ptr<LoggerBase>>* lgList);

    /// A custom event; an empty name sends nothing. `parameters` may be null and is passed on
    /// unchanged to every logger.
    static void LogCustom(std::string_view eventName, const LogParameters* parameters = nullptr);
    /// A custom event with parameters given in place.
    static void LogCustom(std::string_view eventName, const LogParameters& parameters) {
        LogCustom(eventName, &parameters);
    }
    /// A purchase; `price` may be absent (both back ends then drop it).
    static void LogPurchase(std::optional<Decimal> price, std::string_view currency, bool success,
                            std::string_view itemId);
    /// The start of a checkout (no back end sends anything for it).
    static void LogStartCheckout(std::optional<Decimal> price, std::string_view currency,
                                 int itemCount, const LogParameters* customAttributes = nullptr);
    /// A share (no back end sends anything for it).
    static void LogShare(std::string_view method, std::string_view contentName,
                         std::string_view contentType, std::string_view contentId,
                         const LogParameters* customAttributes = nullptr);
    /// A rating (no back end sends anything for it).
    static void LogRating(std::string_view contentName, std::string_view contentType,
                          std::string_view contentId,
                          const LogParameters* customAttributes = nullptr);
    /// Sends one map {"Level": `level`} to every logger.
    static void LogAchieveLevel(std::string_view level);
    /// Sends one map {"Description": `achievement`} to every logger.
    static void LogUnlockAchievement(std::string_view achievement);

    /// The current engine's loggers, in registration order (valid until the next registration
    /// or the engine's end).
    static const std::vector<std::shared_ptr<LoggerBase>>& loggerList();
    /// Forgets the current engine's loggers. The game never removes loggers; they end with
    /// their engine.
    static void RemoveAllLoggers();

  private:
    template <typename Call>
    static void ForEachLogger(Call&& call);
};

}  // namespace tumblix
