/*
 * Puts the two local analytics services on an engine and takes them off by installing null in
 * their place. The short InstallLocal gathers the engine, data folder and settings, and the full
 * one does the work. Install before building FacebookLogHelper or GameAnalyticsLogHelper with
 * their default constructors, because these pick up the current service once and keep it.
 */
#include "game/analytics/AnalyticsServices.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "services/facebook/FacebookAppEvents.h"
#include "services/facebook/LocalFacebookAppEvents.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "services/gameanalytics/LocalGameAnalytics.h"

namespace tumblix {

void AnalyticsServices::InstallLocal(engine::Engine& engine, const std::filesystem::path& dataDir,
                                     const ServiceSettings& settings,
                                     const services::eventlog::TraceHook& trace) {
    services::gameanalytics::GameAnalytics::Install(
        engine,
        std::make_shared<services::gameanalytics::LocalGameAnalytics>(
            services::eventlog::JsonLineLogSetup{.file = dataDir / kGameAnalyticsFile,
                                                 .trace = trace}),
        settings.gameAnalytics);
    services::facebook::FacebookAppEvents::Install(
        engine, std::make_shared<services::facebook::LocalFacebookAppEvents>(
                    settings.facebook, services::eventlog::JsonLineLogSetup{
                                           .file = dataDir / kFacebookFile, .trace = trace}));
}

void AnalyticsServices::InstallLocal(const services::eventlog::TraceHook& trace) {
    engine::Engine* current = engine::Engine::Current();
    // Checked before the settings are loaded, so without an engine this writes one error line and
    // does nothing else.
    if (current == nullptr) {
        engine::Log::Error("AnalyticsServices --> no engine to install the analytics services on");
        return;
    }
    InstallLocal(*current, engine::App::DataDir(), ServiceSettings::Load(), trace);
}

void AnalyticsServices::Uninstall(engine::Engine& engine) {
    // Loggers own a share of their service, so the object lives on until the last logger holding
    // it is gone.
    services::gameanalytics::GameAnalytics::Install(engine, nullptr);
    services::facebook::FacebookAppEvents::Install(engine, nullptr);
}

}  // namespace tumblix
