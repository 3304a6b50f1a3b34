#pragma once

#include <memory>

#include "game/analytics/LoggerBase.h"
#include "services/gameanalytics/GAProgressionStatus.h"
#include "services/gameanalytics/GameAnalyticsSettings.h"
#include "services/gameanalytics/IGameAnalytics.h"

namespace tumblix {

/// Logger for the GameAnalytics service (name "GameAnalytics"): custom events become design
/// events without their parameters, purchases Google Play business events in hundredths.
class GameAnalyticsLogHelper final : public LoggerBase {
  public:
    /// Logger name.
    static constexpr const char* kName = "GameAnalytics";
    /// Item type of every business event.
    static constexpr const char* kItemType = "CoinPack";
    /// Cart type of every business event.
    static constexpr const char* kCartType = "Cart";

    /// Uses the installed service and settings and initialises the service once.
    GameAnalyticsLogHelper();
    /// Uses `service` (may be null: every call then fails) and initialises it with `settings`.
    GameAnalyticsLogHelper(std::shared_ptr<services::gameanalytics::IGameAnalytics> service,
                           const services::gameanalytics::GameAnalyticsSettings& settings);

    /// Design event with the id `eventName`, no value; the parameters are dropped.
    void LogCustom(std::string_view eventName, const LogParameters* parameters) override;
    /// Google Play business event: `currency`, the price in hundredths (cut toward zero),
    /// "CoinPack", `itemId`, "Cart", no receipt or signature. An absent price throws.
    void LogPurchase(std::optional<Decimal> price, std::string_view currency, bool success,
                     std::string_view itemId) override;
    /// Rating, share and checkout send nothing.
    void LogRating(std::string_view, std::string_view, std::string_view,
                   const LogParameters*) override {}
    void LogShare(std::string_view, std::string_view, std::string_view, std::string_view,
                  const LogParameters*) override {}
    void LogStartCheckout(std::optional<Decimal>, std::string_view, int,
                          const LogParameters*) override {}
    /// The design event "Achievement_Unlocked"; the achievement itself is dropped.
    void LogUnlockAchievement(std::string_view achievement, const LogParameters* logDict) override;

    /// Progression event of the installed service whose first level is `levelId` in decimal.
    /// A missing or failing service writes one error line and sends nothing.
    static void SendProgressionEvent(services::gameanalytics::GAProgressionStatus status,
                                     int levelId);

  private:
    services::gameanalytics::IGameAnalytics& Service() const;

    std::shared_ptr<services::gameanalytics::IGameAnalytics> service_;
};

}  // namespace tumblix
