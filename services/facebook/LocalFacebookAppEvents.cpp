/*
 * Turns app events and purchases into JSON and sends them through the line log. Event starts each
 * line with the keys common to both kinds, the two Log methods add their own fields, and the
 * static helpers convert amounts and parameter maps. Append then receives the full line for the
 * file, plus a name and parameters for the trace hook.
 */
#include "services/facebook/LocalFacebookAppEvents.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace services::facebook {

LocalFacebookAppEvents::LocalFacebookAppEvents(FacebookSettings settings,
                                               eventlog::JsonLineLogSetup setup)
    : settings_(std::move(settings)), log_("Facebook", std::move(setup)) {}

// Prints the shortest decimal text that reads back as the same float, then parses it as a double:
// 1.99f becomes "1.99" and then 1.99, where a plain cast would keep the float's rounding error.
nlohmann::ordered_json LocalFacebookAppEvents::FloatJson(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

nlohmann::ordered_json LocalFacebookAppEvents::ParametersJson(
    const AppEventParameters* parameters) {
    if (parameters == nullptr) return nullptr;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& parameter : *parameters) {
        const auto& key = parameter.first;
        // The visit keeps each value's own type, so text, integers and doubles stay distinct in
        // the JSON.
        std::visit([&](const auto& v) { object[key] = v; }, parameter.second);
    }
    return object;
}

nlohmann::ordered_json LocalFacebookAppEvents::Event(const char* kind) const {
    nlohmann::ordered_json event = log_.Line(kind);
    event["appId"] = settings_.appId;
    return event;
}

void LocalFacebookAppEvents::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                                         const AppEventParameters* parameters) {
    auto event = Event("appEvent");
    event["name"] = logEvent;
    event["valueToSum"] = valueToSum ? FloatJson(*valueToSum) : nlohmann::ordered_json(nullptr);
    event["parameters"] = ParametersJson(parameters);
    log_.Append(event, logEvent, event["parameters"]);
}

void LocalFacebookAppEvents::LogPurchase(float logPurchase, std::string_view currency,
                                         const AppEventParameters* parameters) {
    auto event = Event("purchase");
    event["amount"] = FloatJson(logPurchase);
    event["currency"] = currency;
    event["parameters"] = ParametersJson(parameters);
    // The hook gets one flat object. A caller's parameter named "amount" or "currency" replaces
    // the purchase's own value here, while the file line keeps both because its parameters are
    // nested.
    nlohmann::ordered_json params{{"amount", event["amount"]}, {"currency", currency}};
    // Without a map the JSON parameters are null, and update throws on anything but an object.
    if (parameters != nullptr) params.update(event["parameters"]);
    log_.Append(event, kPurchaseEventName, params);
}

}  // namespace services::facebook
