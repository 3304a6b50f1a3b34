#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/gameanalytics/GAProgressionStatus.h"
#include "services/gameanalytics/GameAnalyticsSettings.h"

namespace services::gameanalytics {

/// The GameAnalytics service as the game uses it. Events sent before Initialize() throw
/// std::logic_error, as the outside service refuses them; callers guard each call.
class IGameAnalytics {
  public:
    virtual ~IGameAnalytics() = default;

    /// Starts the service with the build's keys. A second call starts it again.
    virtual void Initialize(const GameAnalyticsSettings& settings) = 0;
    /// True once Initialize() ran.
    virtual bool IsInitialized() const = 0;

    /// Design event with the given id and no value.
    virtual void NewDesignEvent(std::string_view eventId) = 0;
    /// Progression event; `progression01` is the first progression level (a level id in text).
    virtual void NewProgressionEvent(GAProgressionStatus status,
                                     std::string_view progression01) = 0;
    /// Google Play business event; `amount` in hundredths of the currency unit.
    virtual void NewBusinessEventGooglePlay(std::string_view currency, int amount,
                                            std::string_view itemType, std::string_view itemId,
                                            std::string_view cartType,
                                            const std::optional<std::string>& receipt,
                                            const std::optional<std::string>& signature) = 0;
};

}  // namespace services::gameanalytics
