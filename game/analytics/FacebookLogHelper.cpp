/*
 * Turns logger calls into Facebook app events. Custom events, levels and achievements go through
 * AppEvent, while purchases go straight to the service. Failures leave as exceptions, which
 * LogManager drops for each logger, so a missing service costs only this logger's event.
 */
#include "game/analytics/FacebookLogHelper.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "services/facebook/FacebookAppEvents.h"

namespace tumblix {

namespace {

services::facebook::AppEventParameters ToAppEventParameters(const LogParameters& parameters) {
    services::facebook::AppEventParameters out;
    for (const auto& entry : parameters) {
        const auto& key = entry.first;
        // The value is passed on in the type it holds, so a type added to LogParameters must also
        // be accepted by AppEventParameters or this does not build.
        std::visit([&](const auto& v) { out.emplace(key, v); }, entry.second);
    }
    return out;
}

}  // namespace

FacebookLogHelper::FacebookLogHelper()
    : FacebookLogHelper(services::facebook::FacebookAppEvents::Current()) {}

FacebookLogHelper::FacebookLogHelper(
    std::shared_ptr<services::facebook::IFacebookAppEvents> service)
    : LoggerBase(kName), service_(std::move(service)) {}

services::facebook::IFacebookAppEvents& FacebookLogHelper::Service() const {
    // Checked at use and not in the constructor, so a logger without a service can still be built
    // and registered.
    if (!service_) throw std::logic_error("FacebookLogHelper --> no service");
    return *service_;
}

void FacebookLogHelper::AppEvent(std::string_view name, const LogParameters* parameters) {
    // Null stays null, while an empty map is sent as a pointer to an empty map.
    if (parameters == nullptr) {
        Service().LogAppEvent(name, std::nullopt, nullptr);
        return;
    }
    const auto converted = ToAppEventParameters(*parameters);
    Service().LogAppEvent(name, std::nullopt, &converted);
}

// The level argument is unused: the level arrives only through logDict, which LogManager fills.
void FacebookLogHelper::LogAchieveLevel(std::string_view, const LogParameters* logDict) {
    AppEvent(kLevelAchieved, logDict);
}

void FacebookLogHelper::LogCustom(std::string_view eventName, const LogParameters* parameters) {
    AppEvent(eventName, parameters);
}

void FacebookLogHelper::LogPurchase(std::optional<Decimal> price, std::string_view currency, bool,
                                    std::string_view itemId) {
    // An absent price fails here, as the outside service refuses it; the dispatcher drops it.
    const float amount = price.value().ToFloat();
    const services::facebook::AppEventParameters parameters{{kPackageName, std::string(itemId)}};
    Service().LogPurchase(amount, currency, &parameters);
}

void FacebookLogHelper::LogUnlockAchievement(std::string_view, const LogParameters* logDict) {
    AppEvent(kAchievementUnlocked, logDict);
}

}  // namespace tumblix
