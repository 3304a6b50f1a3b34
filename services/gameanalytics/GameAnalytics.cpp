/*
 * Keeps one service and its settings together for the process. Install only stores them; it does
 * not call Initialize, which is left to the code that uses the service.
 */
#include "services/gameanalytics/GameAnalytics.h"

#include <utility>

namespace services::gameanalytics {

namespace {

struct Installed {
    std::shared_ptr<IGameAnalytics> service;
    GameAnalyticsSettings settings;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void GameAnalytics::Install(std::shared_ptr<IGameAnalytics> service,
                            GameAnalyticsSettings settings) {
    Current().service = std::move(service);
    // Tests the stored pointer because the parameter has been moved from and is null by now.
    // Installing null therefore also clears the old keys.
    Current().settings = Current().service ? std::move(settings) : GameAnalyticsSettings{};
}

std::shared_ptr<IGameAnalytics> GameAnalytics::Service() {
    return Current().service;
}

const GameAnalyticsSettings& GameAnalytics::Settings() {
    return Current().settings;
}

}  // namespace services::gameanalytics
