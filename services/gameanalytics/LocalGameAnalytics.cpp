/*
 * Writes GameAnalytics calls as JSON lines and passes them to the trace hook. Initialize must come
 * first, since each event method checks the flag it sets and throws before building a line. An
 * event then takes a started line from the log, adds its fields and hands it to Append with the
 * name and parameters meant for the hook.
 */
#include "services/gameanalytics/LocalGameAnalytics.h"

#include <stdexcept>
#include <utility>

namespace services::gameanalytics {

namespace {

// A missing value becomes null rather than "", so the two stay distinct in the file.
nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

LocalGameAnalytics::LocalGameAnalytics(eventlog::JsonLineLogSetup setup)
    : log_("GameAnalytics", std::move(setup)) {}

void LocalGameAnalytics::RequireInitialized(const char* operation) const {
    if (!initialized_) {
        throw std::logic_error(std::string("GameAnalytics --> ") + operation +
                               " before Initialize");
    }
}

void LocalGameAnalytics::Initialize(const GameAnalyticsSettings& settings) {
    // Set before the line is written, so the service counts as started even if the trace hook
    // throws.
    initialized_ = true;
    auto event = log_.Line("initialize");
    event["gameKey"] = settings.gameKey;
    // Records only whether a secret key was given, which keeps its value out of the file and the
    // trace.
    event["hasSecretKey"] = !settings.secretKey.empty();
    log_.Append(event, settings.gameKey, nullptr);
}

void LocalGameAnalytics::NewDesignEvent(std::string_view eventId) {
    RequireInitialized("NewDesignEvent");
    auto event = log_.Line("design");
    event["eventId"] = eventId;
    log_.Append(event, eventId, nullptr);
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                             std::string_view progression01) {
    RequireInitialized("NewProgressionEvent");
    auto event = log_.Line("progression");
    event["status"] = GAProgressionStatusName(status);
    event["progression01"] = progression01;
    // The hook gets the status as the event name and the level as its one parameter: completing
    // level "12" gives "Complete" with {"progression01": "12"}.
    log_.Append(event, GAProgressionStatusName(status), {{"progression01", progression01}});
}

void LocalGameAnalytics::NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                                    std::string_view itemType,
                                                    std::string_view itemId,
                                                    std::string_view cartType,
                                                    const std::optional<std::string>& receipt,
                                                    const std::optional<std::string>& signature) {
    RequireInitialized("NewBusinessEventGooglePlay");
    auto event = log_.Line("business");
    event["currency"] = currency;
    event["amount"] = amount;
    event["itemType"] = itemType;
    event["itemId"] = itemId;
    event["cartType"] = cartType;
    event["receipt"] = OptionalText(receipt);
    event["signature"] = OptionalText(signature);
    // Starts from a copy of the full line and drops the three keys the hook already receives as
    // back end, call and name. Currency, amount, item type, cart type, receipt and signature
    // remain, and the line for the file is untouched.
    nlohmann::ordered_json params = event;
    params.erase("service");
    params.erase("event");
    params.erase("itemId");
    log_.Append(event, itemId, params);
}

}  // namespace services::gameanalytics
