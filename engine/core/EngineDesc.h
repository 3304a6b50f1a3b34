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

/// Everything the engine is configured with, filled once (by the app's flags or the test
/// harness) and owned by the engine, read-only from then on (Engine::desc()). Each field states
/// its unit and default; DefaultEngineDesc() returns the defaults. Readers go through the usual
/// accessors (Prefs, Resources, App, Trace, Random), which read the current engine's
/// description. The game's own run settings are the game's (tumblix::GameRunDesc).
struct EngineDesc {
    /// Preferences back end; nullptr: a fresh in-memory store (nothing persists). The engine
    /// takes it (Engine::prefs()) and destroys it after its objects, so a SQLite store is saved
    /// and closed last.
    std::unique_ptr<PrefsBackend> prefs{};
    /// Resources folder; empty: `resources` beside the program, else
    /// `<install prefix>/share/tumblix/resources`.
    std::filesystem::path resourcesRoot{};
    /// App and device facts.
    AppDesc app{};
    /// Receives each line of the run's trace (one JSON object, no newline); empty: no trace.
    std::function<void(std::string_view line)> trace{};
    /// Seed of the engine's random generator (engine::Random), read once when the engine is
    /// made; default 0.
    int randomSeed = 0;
};

/// A description with every field at its default.
inline EngineDesc DefaultEngineDesc() {
    return EngineDesc{};
}

}  // namespace engine
