#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/gameanalytics/IGameAnalytics.h"

namespace services::gameanalytics {

/// Scriptable GameAnalytics for tests: records every accepted call and can be told to fail.
class FakeGameAnalytics final : public IGameAnalytics {
  public:
    /// One accepted call.
    struct Event {
        std::string kind{};  ///< "design", "progression" or "business"
        std::string id{};    ///< design id, progression level, or business item id
        std::optional<GAProgressionStatus> status{};  ///< progression events only
        std::string currency{};                       ///< business events only
        int amount = 0;                               ///< business events only (hundredths)
        std::string itemType{};                       ///< business events only
        std::string cartType{};                       ///< business events only
        std::optional<std::string> receipt{};         ///< business events only
        std::optional<std::string> signature{};       ///< business events only
    };

    /// When true every call throws std::runtime_error before recording anything; default false.
    bool throwOnEveryCall = false;
    /// When true events before Initialize() throw std::logic_error, as the real service
    /// refuses them; default false so tests need not initialise.
    bool refuseBeforeInitialize = false;

    /// The IGameAnalytics operations: recorded in events() (Initialize counted).
    void Initialize(const GameAnalyticsSettings& settings) override;
    bool IsInitialized() const override { return initializeCount_ > 0; }
    void NewDesignEvent(std::string_view eventId) override;
    void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01) override;
    void NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                    std::string_view itemType, std::string_view itemId,
                                    std::string_view cartType,
                                    const std::optional<std::string>& receipt,
                                    const std::optional<std::string>& signature) override;

    /// Accepted events, oldest first.
    const std::vector<Event>& events() const { return events_; }
    /// Ids of the accepted design events, oldest first.
    std::vector<std::string> DesignIds() const;
    /// Number of Initialize() calls.
    int initializeCount() const { return initializeCount_; }
    /// Settings of the last Initialize() call.
    const GameAnalyticsSettings& lastSettings() const { return lastSettings_; }
    /// Forgets every recorded call.
    void Clear() { events_.clear(); }

  private:
    void Check();

    std::vector<Event> events_;
    int initializeCount_ = 0;
    GameAnalyticsSettings lastSettings_;
};

}  // namespace services::gameanalytics
