/*
 * Sends logger calls to GameAnalytics as design and business events, and level progress as
 * progression events. The logger methods use the service kept since construction and let errors
 * escape for LogManager to drop. The static SendProgressionEvent does not pass through LogManager,
 * so it looks up the installed service on each call and catches errors itself.
 */
#include "game/analytics/GameAnalyticsLogHelper.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/analytics/LogVelmoraConstants.h"
#include "services/gameanalytics/GameAnalytics.h"

namespace tumblix {

using services::gameanalytics::GameAnalytics;

GameAnalyticsLogHelper::GameAnalyticsLogHelper()
    : GameAnalyticsLogHelper(GameAnalytics::Current(), GameAnalytics::CurrentSettings()) {}

GameAnalyticsLogHelper::GameAnalyticsLogHelper(
    std::shared_ptr<services::gameanalytics::IGameAnalytics> service,
    const services::gameanalytics::GameAnalyticsSettings& settings)
    : LoggerBase(kName), service_(std::move(service)) {
    // The logger stays usable as an object without a service; its events then throw in Service().
    if (!service_) {
        engine::Log::Error("GameAnalyticsLogHelper --> no GameAnalytics service installed");
        return;
    }
    // A failed start is logged but the service is kept, so later events are still handed to it.
    try {
        service_->Initialize(settings);
    } catch (const std::exception& e) {
        engine::Log::Exception("GameAnalyticsLogHelper", "Initialize", e.what());
    }
}

services::gameanalytics::IGameAnalytics& GameAnalyticsLogHelper::Service() const {
    if (!service_) throw std::logic_error("GameAnalyticsLogHelper --> no service");
    return *service_;
}

void GameAnalyticsLogHelper::LogCustom(std::string_view eventName, const LogParameters*) {
    Service().NewDesignEvent(eventName);
}

// A price of 1.999 is sent as 199, not 200. The conversion runs before the service is touched, so
// a price that is absent or too large for an int throws with nothing sent.
void GameAnalyticsLogHelper::LogPurchase(std::optional<Decimal> price, std::string_view currency,
                                         bool, std::string_view itemId) {
    // An absent price fails here, as the outside service refuses it; the dispatcher drops it.
    const int amount = price.value().HundredthsTruncated();
    Service().NewBusinessEventGooglePlay(currency, amount, kItemType, itemId, kCartType,
                                         std::nullopt, std::nullopt);
}

// Every achievement gives the same event id, since LogCustom passes on the name alone.
void GameAnalyticsLogHelper::LogUnlockAchievement(std::string_view, const LogParameters* logDict) {
    LogCustom(LogVelmoraConstants::EVENT_ACHIEVEMENT_UNLOCKED, logDict);
}

void GameAnalyticsLogHelper::SendProgressionEvent(
    services::gameanalytics::GAProgressionStatus status, int levelId) {
    try {
        auto service = GameAnalytics::Current();
        // Thrown into the catch below, so a missing service and a failing one are logged the same
        // way.
        if (!service) throw std::logic_error("no GameAnalytics service installed");
        service->NewProgressionEvent(status, std::to_string(levelId));
    } catch (const std::exception& e) {
        engine::Log::Exception("GameAnalyticsLogHelper", "SendProgressionEvent", e.what());
    }
}

}  // namespace tumblix
