/*
 * Records app events and purchases in one list in call order, told apart by their kind, so that a
 * test can read back what was sent. The throw switch is tested before anything is stored, so a
 * failing call leaves the list unchanged.
 */
#include "services/facebook/FakeFacebookAppEvents.h"

#include <stdexcept>

namespace services::facebook {

namespace {

// Copies the map because the caller's pointer is good for the call only. Null gives nullopt and an
// empty map stays an empty map, so a test can tell them apart.
std::optional<AppEventParameters> Copy(const AppEventParameters* parameters) {
    if (parameters == nullptr) return std::nullopt;
    return *parameters;
}

}  // namespace

void FakeFacebookAppEvents::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                                        const AppEventParameters* parameters) {
    if (throwOnEveryCall) throw std::runtime_error("FakeFacebookAppEvents --> scripted failure");
    events_.push_back({.kind = "appEvent",
                       .name = std::string(logEvent),
                       .valueToSum = valueToSum,
                       .parameters = Copy(parameters)});
}

void FakeFacebookAppEvents::LogPurchase(float logPurchase, std::string_view currency,
                                        const AppEventParameters* parameters) {
    if (throwOnEveryCall) throw std::runtime_error("FakeFacebookAppEvents --> scripted failure");
    events_.push_back({.kind = "purchase",
                       .amount = logPurchase,
                       .currency = std::string(currency),
                       .parameters = Copy(parameters)});
}

// Purchases are skipped, so positions differ from events(): a purchase followed by app event "a"
// gives {"a"}, whose index 0 is events()[1].
std::vector<std::string> FakeFacebookAppEvents::AppEventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_) {
        if (e.kind == "appEvent") names.push_back(e.name);
    }
    return names;
}

}  // namespace services::facebook
