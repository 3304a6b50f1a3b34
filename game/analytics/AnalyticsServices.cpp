/*
 * Connects the analytics loggers to local services that write to files. InstallLocal builds each
 * service with its settings and an event file below the data folder, then places it in that
 * service's global access point, where the loggers look it up. Both services share one trace hook.
 */
#include "game/analytics/AnalyticsServices.h"

#include <memory>

#include "engine/core/App.h"
#include "services/facebook/FacebookAppEvents.h"
#include "services/facebook/LocalFacebookAppEvents.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "services/gameanalytics/LocalGameAnalytics.h"

namespace tumblix {

// Install before the default-constructed loggers are made, since their constructors fetch the
// service at that moment.
void AnalyticsServices::InstallLocal(const std::filesystem::path& dataDir,
                                     const ServiceSettings& settings,
                                     const services::eventlog::TraceHook& trace) {
    services::gameanalytics::GameAnalytics::Install(
        std::make_shared<services::gameanalytics::LocalGameAnalytics>(
            services::eventlog::JsonLineLogSetup{.file = dataDir / kGameAnalyticsFile,
                                                 .trace = trace}),
        settings.gameAnalytics);
    services::facebook::FacebookAppEvents::Install(
        std::make_shared<services::facebook::LocalFacebookAppEvents>(
            settings.facebook,
            services::eventlog::JsonLineLogSetup{.file = dataDir / kFacebookFile, .trace = trace}));
}

void AnalyticsServices::InstallLocal(const services::eventlog::TraceHook& trace) {
    InstallLocal(engine::App::DataDir(), ServiceSettings::Load(), trace);
}

// Replaces both global entries with null. A logger built earlier still holds its own shared
// pointer to the old service.
void AnalyticsServices::Uninstall() {
    services::gameanalytics::GameAnalytics::Install(nullptr, {});
    services::facebook::FacebookAppEvents::Install(nullptr);
}

}  // namespace tumblix
