#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace services::gameanalytics {

/// Keys of the GameAnalytics service; values of the build, read from the settings file.
struct GameAnalyticsSettings {
    /// Public game key of the build; default empty.
    std::string gameKey{};
    /// Secret key of the build; default empty. Never written to a log, trace or event file.
    std::string secretKey{};

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(GameAnalyticsSettings, gameKey),
                          ENGINE_JSON_FIELD(GameAnalyticsSettings, secretKey)};
    }
};

}  // namespace services::gameanalytics
