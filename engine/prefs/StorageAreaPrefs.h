#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/DocumentPrefs.h"
#include "engine/prefs/StorageArea.h"

namespace engine {

/// A preferences store kept as one JSON document under one key of a StorageArea:
/// {"version":1,"values":{"key":{"s":"text"} | {"i":42} | {"f":0.5}, ...}}. Every Save() writes
/// the whole document with one Set, so a save is all or nothing; the area has it when Save()
/// returns true. A document that cannot be read (not JSON, wrong shape, unknown version) is
/// copied to "<key>.broken-<YYYYMMDD-HHMMSS>", the log names both keys, and a fresh store
/// starts; when even the copy is refused the constructor throws PrefsError, as the desktop store
/// does for a file it cannot move aside.
class StorageAreaPrefs : public DocumentPrefs {
  public:
    /// Reads the store under `key` of `area` (shared: the caller may keep it for checks).
    StorageAreaPrefs(std::shared_ptr<StorageArea> area, std::string key);
    /// Saves what is pending.
    ~StorageAreaPrefs() override;

    /// Writes the document when something changed since the last successful save. False (the
    /// changes stay pending, the failure is logged) when the area refused it.
    bool Save() override;

    /// True when changes wait for a Save().
    bool HasPendingChanges() const { return dirty_; }
    /// The key the unreadable document was copied to at start, or empty.
    const std::string& movedAside() const { return movedAside_; }

    /// The stored document of `values` (what Save writes).
    static std::string Encode(const std::map<std::string, PrefsValue, std::less<>>& values);
    /// Reads a stored document into `values`; false with `problem` set when it is unreadable.
    static bool Decode(std::string_view text,
                       std::map<std::string, PrefsValue, std::less<>>& values,
                       std::string& problem);

  private:
    std::shared_ptr<StorageArea> area_;
    std::string key_;
    std::string movedAside_;
};

}  // namespace engine
