/*
 * Records design, progression and business events in one list. Each event method runs Check first,
 * so a refused call stores nothing. Initialize adds no event: it raises a counter, which also
 * answers IsInitialized, and keeps the settings. Clear empties the list only, so the fake stays
 * initialized after it.
 */
#include "services/gameanalytics/FakeGameAnalytics.h"

#include <stdexcept>

namespace services::gameanalytics {

// The general switch is tested first: with both switches on, an early event throws runtime_error,
// not logic_error.
void FakeGameAnalytics::Check() {
    if (throwOnEveryCall) throw std::runtime_error("FakeGameAnalytics --> scripted failure");
    if (refuseBeforeInitialize && !IsInitialized()) {
        throw std::logic_error("FakeGameAnalytics --> event before Initialize");
    }
}

void FakeGameAnalytics::Initialize(const GameAnalyticsSettings& settings) {
    // Tests the switch directly, because Check would refuse the very first Initialize when
    // refuseBeforeInitialize is set. A throw here leaves the count and the settings as they were.
    if (throwOnEveryCall) throw std::runtime_error("FakeGameAnalytics --> scripted failure");
    ++initializeCount_;
    lastSettings_ = settings;
}

void FakeGameAnalytics::NewDesignEvent(std::string_view eventId) {
    Check();
    events_.push_back({.kind = "design", .id = std::string(eventId)});
}

void FakeGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                            std::string_view progression01) {
    Check();
    events_.push_back({.kind = "progression", .id = std::string(progression01), .status = status});
}

void FakeGameAnalytics::NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                                   std::string_view itemType,
                                                   std::string_view itemId,
                                                   std::string_view cartType,
                                                   const std::optional<std::string>& receipt,
                                                   const std::optional<std::string>& signature) {
    Check();
    // The item id goes into the shared id field. Receipt and signature stay optional, so a missing
    // one differs from an empty one.
    events_.push_back({.kind = "business",
                       .id = std::string(itemId),
                       .currency = std::string(currency),
                       .amount = amount,
                       .itemType = std::string(itemType),
                       .cartType = std::string(cartType),
                       .receipt = receipt,
                       .signature = signature});
}

std::vector<std::string> FakeGameAnalytics::DesignIds() const {
    std::vector<std::string> ids;
    for (const auto& e : events_) {
        if (e.kind == "design") ids.push_back(e.id);
    }
    return ids;
}

}  // namespace services::gameanalytics
