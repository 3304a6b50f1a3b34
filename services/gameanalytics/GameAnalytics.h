#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/gameanalytics/GameAnalyticsSettings.h"
#include "services/gameanalytics/IGameAnalytics.h"

namespace services::gameanalytics {

/// The slot of the GameAnalytics service on an engine, with the keys it is to be started with
/// (see engine::ServiceSlot).
using GameAnalytics = engine::ServiceSlot<IGameAnalytics, GameAnalyticsSettings>;

}  // namespace services::gameanalytics
