#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SystemLanguage.h"
#include "engine/prefs/PrefsBackend.h"

namespace engine {

/// Facts about the app and the device that the platform would give.
struct AppDesc {
    /// Player data folder; empty: $XDG_DATA_HOME/tumblix, else $HOME/.local/share/tumblix, else
    /// tumblix-data in the working folder. Not created by the engine.
    std::string dataDir{};
    /// Device language; nullopt: read from LC_ALL, LC_MESSAGES, then LANG. Unknown is a value.
    std::optional<SystemLanguage> language{};
    /// Whether App::OpenURL starts the desktop's handler; default true (tests switch it off).
    bool openUrls = true;
};

/// Settings of one run of the game that its start-up reads.
struct GameRunDesc {
    /// Seconds the loading bar takes to fill; negative: the game's own default (2 s).
    float loadingDurationSeconds = -1.0f;
    /// Seed the start-up gives the random generator; nullopt: one taken from the clock.
    std::optional<int> fixedSeed{};
};

/// Everything the engine is configured with, filled once (by the app's flags or the test
/// harness) and owned by the engine. Each field states its unit and default; DefaultEngineDesc()
/// returns the defaults. Readers go through the usual accessors (Prefs, Resources, App, Trace,
/// ScriptHooks, Random), which read the current engine's description.
struct EngineDesc {
    /// Preferences back end; nullptr: a fresh in-memory store (nothing persists). The engine
    /// destroys it after its objects, so a SQLite store is saved and closed last.
    std::unique_ptr<PrefsBackend> prefs{};
    /// Resources folder; empty: `resources` beside the program, else
    /// `<install prefix>/share/tumblix/resources`.
    std::filesystem::path resourcesRoot{};
    /// App and device facts.
    AppDesc app{};
    /// Receives each line of the run's trace (one JSON object, no newline); empty: no trace.
    std::function<void(std::string_view line)> trace{};
    /// Answers the ad on screen for a script ("reward", "close", "fail"); returns false when no
    /// ad is showing. Empty: scripts that answer ads get a warning.
    std::function<bool(std::string_view answer)> adAnswer{};
    /// Seed of the engine's random generator (engine::Random); default 0.
    int randomSeed = 0;
    /// The game's run settings.
    GameRunDesc game{};
};

/// A description with every field at its default.
inline EngineDesc DefaultEngineDesc() {
    return EngineDesc{};
}

}  // namespace engine
