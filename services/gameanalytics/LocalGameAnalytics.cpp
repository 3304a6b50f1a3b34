#include "services/gameanalytics/LocalGameAnalytics.h"

#include <stdexcept>
#include <utility>

namespace services::gameanalytics {

namespace {

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

LocalGameAnalytics::LocalGameAnalytics(eventlog::JsonLineLogSetup setup) : log_(std::move(setup)) {}

nlohmann::ordered_json LocalGameAnalytics::Event(const char* kind) const {
    nlohmann::ordered_json event;
    event["service"] = "GameAnalytics";
    event["event"] = kind;
    return event;
}

void LocalGameAnalytics::RequireInitialized(const char* operation) const {
    if (!initialized_) {
        throw std::logic_error(std::string("GameAnalytics --> ") + operation +
                               " before Initialize");
    }
}

void LocalGameAnalytics::Initialize(const GameAnalyticsSettings& settings) {
    initialized_ = true;
    auto event = Event("initialize");
    event["gameKey"] = settings.gameKey;
    event["hasSecretKey"] = !settings.secretKey.empty();
    log_.Append(event);
}

void LocalGameAnalytics::NewDesignEvent(std::string_view eventId) {
    RequireInitialized("NewDesignEvent");
    auto event = Event("design");
    event["eventId"] = eventId;
    log_.Append(event);
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                             std::string_view progression01) {
    RequireInitialized("NewProgressionEvent");
    auto event = Event("progression");
    event["status"] = GAProgressionStatusName(status);
    event["progression01"] = progression01;
    log_.Append(event);
}

void LocalGameAnalytics::NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                                    std::string_view itemType,
                                                    std::string_view itemId,
                                                    std::string_view cartType,
                                                    const std::optional<std::string>& receipt,
                                                    const std::optional<std::string>& signature) {
    RequireInitialized("NewBusinessEventGooglePlay");
    auto event = Event("business");
    event["currency"] = currency;
    event["amount"] = amount;
    event["itemType"] = itemType;
    event["itemId"] = itemId;
    event["cartType"] = cartType;
    event["receipt"] = OptionalText(receipt);
    event["signature"] = OptionalText(signature);
    log_.Append(event);
}

}  // namespace services::gameanalytics
