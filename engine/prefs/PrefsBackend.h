#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

/// Where Prefs keeps its values. Every value lives in memory; Save() makes them durable.
/// A change is visible to Find at once, saved or not. Main thread only.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;

    /// The value under `key`, or nullptr. The pointer stays valid until that key changes.
    virtual const PrefsValue* Find(std::string_view key) const = 0;
    /// Stores `value` under `key`, replacing a value of any type.
    virtual void Set(std::string_view key, PrefsValue value) = 0;
    /// Removes `key`; nothing when it is absent.
    virtual void Delete(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Every key, sorted by byte value.
    virtual std::vector<std::string> Keys() const = 0;
    /// Writes the changes since the last successful save. Returns false (and keeps the changes
    /// for the next save) when writing failed; the failure is logged.
    virtual bool Save() = 0;
    /// True when every save so far has ended. A store whose writes are confirmed later (the
    /// browser's IndexedDB) answers false from a Save() until the write has been committed or
    /// has failed; stores that write synchronously are always settled.
    virtual bool Settled() const { return true; }
    /// Why changes cannot be saved (a store in memory only because the real one could not be
    /// opened), to be shown to the player; empty when the store saves normally.
    virtual std::string NotSavedReason() const { return {}; }
    /// Folds the write-ahead log into the main file (app pause); nothing for stores without one.
    virtual void Checkpoint() {}
    /// What the store holds as of its last successful save (what the next start would read),
    /// by key. A store without a file holds what is in memory.
    virtual std::map<std::string, PrefsValue, std::less<>> Saved() const {
        std::map<std::string, PrefsValue, std::less<>> values;
        for (const std::string& key : Keys())
            if (const PrefsValue* value = Find(key)) values.emplace(key, *value);
        return values;
    }
};

}  // namespace engine
