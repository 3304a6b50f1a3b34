#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/analytics/ILogger.h"

namespace tumblix {

/// Base of the analytics loggers: every operation does nothing until a logger overrides it.
class LoggerBase : public ILogger {
  public:
    /// A logger without a name.
    LoggerBase() = default;
    /// A logger named `lName`; the dispatcher keeps one logger per name.
    explicit LoggerBase(std::string lName) : loggerName(std::move(lName)) {}

    /// Every ILogger operation: nothing, until a logger overrides it.
    void LogAchieveLevel(std::string_view, const LogParameters*) override {}
    void LogCustom(std::string_view, const LogParameters*) override {}
    void LogPurchase(std::optional<Decimal>, std::string_view, bool, std::string_view) override {}
    void LogRating(std::string_view, std::string_view, std::string_view,
                   const LogParameters*) override {}
    void LogShare(std::string_view, std::string_view, std::string_view, std::string_view,
                  const LogParameters*) override {}
    void LogStartCheckout(std::optional<Decimal>, std::string_view, int,
                          const LogParameters*) override {}
    void LogUnlockAchievement(std::string_view, const LogParameters*) override {}
    /// A finished tutorial; no dispatcher operation calls it.
    virtual void LogTutorialCompleted() {}

    /// The logger's name; none for a logger made without one.
    std::optional<std::string> loggerName;
};

}  // namespace tumblix
