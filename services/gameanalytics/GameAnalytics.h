#pragma once

#include <memory>

#include "services/gameanalytics/GameAnalyticsSettings.h"
#include "services/gameanalytics/IGameAnalytics.h"

namespace services::gameanalytics {

/// The process-wide GameAnalytics service, installed once by the app (or a test) with the
/// build's settings, the way the outside service is one static object.
class GameAnalytics {
  public:
    /// Installs `service` (null uninstalls) with the keys it is to be started with.
    static void Install(std::shared_ptr<IGameAnalytics> service, GameAnalyticsSettings settings);
    /// The installed service; null when none is installed.
    static std::shared_ptr<IGameAnalytics> Service();
    /// The settings given with the installed service (empty when none).
    static const GameAnalyticsSettings& Settings();
};

}  // namespace services::gameanalytics
