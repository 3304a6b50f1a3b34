/*
 * Fans each analytics call out to the loggers of the current engine. The list hangs on the engine
 * as a service, so a new engine starts with none. The Log methods wrap their arguments in a lambda
 * for ForEachLogger, which does the looping and drops the errors. Nothing is queued, so a logger
 * misses events sent before it was added.
 */
#include "game/analytics/LogManager.h"

#include <utility>

#include "engine/core/Engine.h"

namespace tumblix {

namespace {

// The registered loggers of one engine, hung on it as a service.
struct LoggerList {
    std::vector<std::shared_ptr<LoggerBase>> list;
};

// The current engine's loggers; null without an engine.
std::vector<std::shared_ptr<LoggerBase>>* Loggers() {
    // Looked up afresh on each call, because another engine may be current next time.
    engine::Engine* current = engine::Engine::Current();
    return current ? &current->GetOrAddService<LoggerList>().list : nullptr;
}

}  // namespace

// Defined here and not in the header, which works only while its callers stay in this source file.
template <typename Call>
void LogManager::ForEachLogger(Call&& call) {
    // Index loop: a logger that registers another while being called must not invalidate us.
    auto* loggers = Loggers();
    if (loggers == nullptr) return;
    auto& list = *loggers;
    // The size is read again each round, so a logger added during the pass still gets this call.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the logger alive through its own call even if that call clears the list,
        // after which the loop ends.
        std::shared_ptr<LoggerBase> logger = list[i];
        try {
            call(*logger);
        } catch (...) {
            // A failing back end must not reach the caller or the other back ends.
        }
    }
}

void LogManager::AddLogger(std::shared_ptr<LoggerBase> logger) {
    auto* loggers = Loggers();
    if (!logger || loggers == nullptr) return;
    for (const auto& existing : *loggers) {
        // The first logger of a name wins; a later one is dropped, not swapped in.
        if (existing->loggerName == logger->loggerName) return;
    }
    // May move the list's storage, so iterators and element references taken from loggerList()
    // before this must not be used after it.
    loggers->push_back(std::move(logger));
}

void LogManager::AddLoggers(const std::vector<std::shared_ptr<LoggerBase>>* lgList) {
    if (lgList == nullptr) return;
    // Null elements need no check here, as AddLogger skips them.
    for (const auto& logger : *lgList) AddLogger(logger);
}

void LogManager::LogCustom(std::string_view eventName, const LogParameters* parameters) {
    if (eventName.empty()) return;
    ForEachLogger([&](LoggerBase& l) { l.LogCustom(eventName, parameters); });
}

void LogManager::LogPurchase(std::optional<Decimal> price, std::string_view currency, bool success,
                             std::string_view itemId) {
    // An absent price is passed on unchecked: it throws inside the Facebook and GameAnalytics
    // loggers, and ForEachLogger drops the error.
    ForEachLogger([&](LoggerBase& l) { l.LogPurchase(price, currency, success, itemId); });
}

void LogManager::LogStartCheckout(std::optional<Decimal> price, std::string_view currency,
                                  int itemCount, const LogParameters* customAttributes) {
    ForEachLogger(
        [&](LoggerBase& l) { l.LogStartCheckout(price, currency, itemCount, customAttributes); });
}

void LogManager::LogShare(std::string_view method, std::string_view contentName,
                          std::string_view contentType, std::string_view contentId,
                          const LogParameters* customAttributes) {
    ForEachLogger([&](LoggerBase& l) {
        l.LogShare(method, contentName, contentType, contentId, customAttributes);
    });
}

void LogManager::LogRating(std::string_view contentName, std::string_view contentType,
                           std::string_view contentId, const LogParameters* customAttributes) {
    ForEachLogger(
        [&](LoggerBase& l) { l.LogRating(contentName, contentType, contentId, customAttributes); });
}

void LogManager::LogAchieveLevel(std::string_view level) {
    // Level "7" gives {"Level": "7"}. The map lives only until this method returns, so a logger
    // that needs it later must copy it.
    const LogParameters logDict{{"Level", std::string(level)}};
    ForEachLogger([&](LoggerBase& l) { l.LogAchieveLevel(level, &logDict); });
}

void LogManager::LogUnlockAchievement(std::string_view achievement) {
    const LogParameters logDict{{"Description", std::string(achievement)}};
    ForEachLogger([&](LoggerBase& l) { l.LogUnlockAchievement(achievement, &logDict); });
}

const std::vector<std::shared_ptr<LoggerBase>>& LogManager::loggerList() {
    // A lasting empty list, so that a reference can be returned even without an engine.
    static const std::vector<std::shared_ptr<LoggerBase>> none;
    const auto* loggers = Loggers();
    return loggers ? *loggers : none;
}

void LogManager::RemoveAllLoggers() {
    // Empties the list but leaves it on the engine, so the same names can be registered again.
    if (auto* loggers = Loggers()) loggers->clear();
}

}  // namespace tumblix
