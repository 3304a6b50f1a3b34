#pragma once

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/ServiceSettings.h"
#include "services/eventlog/JsonLineLog.h"

namespace tumblix {

/// Brings up the local analytics back ends of a run: the GameAnalytics and Facebook app-events
/// stand-ins, each appending its events as JSON lines to a file of the data folder and handing
/// them to the run's trace. The loggers (GameAnalyticsLogHelper, FacebookLogHelper) use the
/// services installed here.
class AnalyticsServices {
  public:
    /// Event file of the GameAnalytics stand-in, inside the data folder.
    static constexpr const char* kGameAnalyticsFile = "analytics/GameAnalytics.jsonl";
    /// Event file of the Facebook app-events stand-in, inside the data folder.
    static constexpr const char* kFacebookFile = "analytics/Facebook.jsonl";

    /// Installs both local services on `engine` with `settings`; their files go below
    /// `dataDir`, and every event also reaches `trace` (may be empty; engine::Trace::Analytics
    /// has its shape).
    static void InstallLocal(engine::Engine& engine, const std::filesystem::path& dataDir,
                             const ServiceSettings& settings,
                             const services::eventlog::TraceHook& trace);
    /// InstallLocal on the current engine, into the app's data folder (engine::App::DataDir())
    /// with the settings of the resources' settings file (ServiceSettings::Load()).
    static void InstallLocal(const services::eventlog::TraceHook& trace);
    /// Uninstalls both services of `engine` (later events fail, and the loggers drop them).
    static void Uninstall(engine::Engine& engine);
};

}  // namespace tumblix
