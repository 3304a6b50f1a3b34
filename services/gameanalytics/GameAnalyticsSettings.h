#pragma once

#include <string>

namespace services::gameanalytics {

/// Keys of the GameAnalytics service; values of the build, read from the settings file.
struct GameAnalyticsSettings {
    /// Public game key of the build; default empty.
    std::string gameKey{};
    /// Secret key of the build; default empty. Never written to a log, trace or event file.
    std::string secretKey{};
};

}  // namespace services::gameanalytics
