#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/PrefsValue.h"

namespace engine {

/// The game's preferences store: typed values by key over the current engine's backend
/// (EngineDesc::prefs; an in-memory store unless the description names one). A typed Get
/// returns the default when the key is absent or holds another type. Main thread only; throws
/// std::logic_error while no engine lives.
class Prefs {
  public:
    /// The current engine's backend.
    static PrefsBackend& Backend();

    /// Stores a string under `key`.
    static void SetString(std::string_view key, std::string_view value);
    /// The string under `key`, or `defaultValue` when there is none (or the key holds a number).
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores an integer under `key`.
    static void SetInt(std::string_view key, int value);
    /// The integer under `key`, or `defaultValue` (default 0).
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores a float under `key`.
    static void SetFloat(std::string_view key, float value);
    /// The float under `key`, or `defaultValue` (default 0).
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes `key`; nothing when it is absent.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes pending changes; false when the write failed (logged; the changes stay pending).
    static bool Save();
    /// True when every save so far has ended (PrefsBackend::Settled()): what the game has
    /// saved is on the device, or the store says why not (PrefsBackend::NotSavedReason()).
    static bool Settled();
    /// Folds the store's write-ahead log into its file (call when the app is paused).
    static void Checkpoint();

    /// Every key, sorted by byte value (for the trace dump at exit).
    static std::vector<std::string> Keys();
    /// The value under `key` with its type, or nullopt.
    static std::optional<PrefsValue> Get(std::string_view key);
    /// What the store holds as of its last successful save, by key (PrefsBackend::Saved()).
    static std::map<std::string, PrefsValue, std::less<>> Saved();
};

}  // namespace engine
