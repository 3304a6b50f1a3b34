#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

namespace detail {
struct SqliteConnection;
}

/// Settings of an SQLite preferences store.
struct SqlitePrefsSettings {
    /// Largest size the database may grow to, bytes; a save that would pass it fails (and keeps
    /// its changes). Default 0: no limit.
    std::int64_t maxBytes = 0;
};

/// The preferences store in one SQLite file: a key/value table whose values are all cached in
/// memory. The file is locked for this connection alone (a second running copy of the game gets
/// PrefsError), written through a write-ahead log with a full sync per commit, and each Save()
/// is one transaction, so a crash or a kill never leaves half a save. A file that cannot be
/// opened or fails its integrity check is renamed "<name>.broken-<YYYYMMDD-HHMMSS>" (with its
/// -wal and -shm files), the move is logged, and a fresh store starts.
class SqlitePrefs : public PrefsBackend {
  public:
    /// Opens or creates the store at `path`, creating missing folders. Throws PrefsError when
    /// another running copy holds the store, or when no store can be created there.
    explicit SqlitePrefs(std::filesystem::path path, SqlitePrefsSettings settings = {});
    /// The well-typed values of the store file at `path`, read without writing or locking
    /// anything (a store that cannot be opened for writing, e.g. in a read-only folder); none
    /// when there is no readable store there.
    static std::map<std::string, PrefsValue, std::less<>> ReadOnly(
        const std::filesystem::path& path);
    /// Saves pending changes (a failure is logged), then closes the file.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    /// The cached value under `key`, or nullptr; valid until that key changes.
    const PrefsValue* Find(std::string_view key) const override;
    /// Stores `value` in memory at once (pending until the next save).
    void Set(std::string_view key, PrefsValue value) override;
    /// Removes `key` from memory at once (pending until the next save).
    void Delete(std::string_view key) override;
    /// Removes every key from memory at once (pending until the next save).
    void DeleteAll() override;
    /// Every key, sorted by byte value.
    std::vector<std::string> Keys() const override;
    /// One transaction with every changed key (bound parameters); true when it committed.
    bool Save() override;
    /// Text shown to the player while the last save failed (a full disk, a folder made
    /// read-only): the changes are only in memory until a save succeeds. Empty otherwise.
    std::string NotSavedReason() const override {
        return saveFailed_ ? kSaveFailedReason : std::string();
    }
    /// The player's text of NotSavedReason() after a failed save.
    static constexpr const char* kSaveFailedReason =
        "Progress cannot be saved: writing to the data folder failed.";
    /// Runs a truncating WAL checkpoint; a failure is logged.
    void Checkpoint() override;
    /// The values as of the last successful save (read at open, then kept up to date).
    std::map<std::string, PrefsValue, std::less<>> Saved() const override;

    /// The database file.
    const std::filesystem::path& Path() const { return path_; }
    /// Where a broken file found at open was moved; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
    /// True when there are changes that no save has written yet.
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

  private:
    /// Keeps what the file holds under `key` before the key's first change since the last save.
    void KeepBefore(const std::string& key);

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    SqlitePrefsSettings settings_;
    std::unique_ptr<detail::SqliteConnection> db_;
    std::map<std::string, PrefsValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last save
    // What the file holds is values_ but for the keys changed since the last save: for those,
    // the value they had then (none when the file lacks the key), moved here by the change, so
    // a save never copies a value to remember it.
    std::map<std::string, std::optional<PrefsValue>, std::less<>> before_;
    bool clearAll_ = false;    // DeleteAll since the last save
    bool saveFailed_ = false;  // the last save did not commit
};

}  // namespace engine
