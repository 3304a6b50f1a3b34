#pragma once

#include "services/eventlog/JsonLineLog.h"
#include "services/gameanalytics/IGameAnalytics.h"

namespace services::gameanalytics {

/// Local stand-in for GameAnalytics: every accepted event is one JSON line in the event file
/// ("service":"GameAnalytics", "event": initialize, design, progression or business, then its
/// fields) and one trace call (design: the id, no parameters; progression: the status with
/// {"progression01"}; business: the item id with the other fields). The secret key is never
/// written.
class LocalGameAnalytics final : public IGameAnalytics {
  public:
    /// Writes to the file and trace of `setup`.
    explicit LocalGameAnalytics(eventlog::JsonLineLogSetup setup);

    /// The IGameAnalytics operations, each recorded as described above.
    void Initialize(const GameAnalyticsSettings& settings) override;
    bool IsInitialized() const override { return initialized_; }
    void NewDesignEvent(std::string_view eventId) override;
    void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01) override;
    void NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                    std::string_view itemType, std::string_view itemId,
                                    std::string_view cartType,
                                    const std::optional<std::string>& receipt,
                                    const std::optional<std::string>& signature) override;

  private:
    void RequireInitialized(const char* operation) const;

    eventlog::JsonLineLog log_;
    bool initialized_ = false;
};

}  // namespace services::gameanalytics
