#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/StoredValues.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kContext = "SqlitePrefs";
constexpr const char* kTypeString = "string";
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
// The prefs table as this store makes it: kind, then each column with its primary-key rank.
constexpr const char* kPrefsSchema = "table:key=1,type=0,value=0";

// The stored value of column `column` as text: text as it is, numbers in decimal, a blob in
// hexadecimal digits, SQL NULL as "null".
std::string RawText(sqlite3_stmt* stmt, int column) {
    // The type is read first because sqlite3_column_text may convert the value, after which the
    // reported type is no longer dependable.
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return "null";
        case SQLITE_BLOB: {
            const auto* bytes =
                static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            static constexpr char kDigits[] = "0123456789abcdef";
            std::string hex;
            hex.reserve(static_cast<std::size_t>(size) * 2);
            for (int i = 0; i < size; ++i) {
                hex += kDigits[bytes[i] >> 4];
                hex += kDigits[bytes[i] & 0xf];
            }
            return hex;
        }
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

// How opening a file went.
enum class OpenOutcome {
    Ok,
    Broken,  // not a usable store: move it aside and start fresh
    InUse,   // another connection holds the lock
    Failed   // cannot open or create for another reason (folder, disk): leave the file alone
};

std::string Describe(const fs::path& path) {
    return path.string();
}

OpenOutcome OutcomeOf(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY. Without the mask, extended codes would fall to Failed.
    switch (rc & 0xff) {
        case SQLITE_OK:
            return OpenOutcome::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenOutcome::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
            return OpenOutcome::Broken;
        default:
            return OpenOutcome::Failed;
    }
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace

struct detail::SqliteConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    ~SqliteConnection() {
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(update);
        sqlite3_finalize(insert);
        sqlite3_finalize(remove);
        sqlite3_finalize(clear);
        if (db != nullptr) sqlite3_close(db);
    }

    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs SQL that takes no parameters; `rows` (may be null) receives the first column of each
    // result row.
    int Exec(const char* sql, std::vector<std::string>* rows = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (rows != nullptr) {
                const auto* text = sqlite3_column_text(stmt, 0);
                rows->emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Runs a prepared statement to its end and resets it for the next use.
    int Run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        // The result was taken from the step, before this reset. Clearing the bindings then drops
        // pointers bound with SQLITE_STATIC, so none outlives the string it points to.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

namespace {

// Opens `path` as a store and reads every value. On anything but Ok, `problem` says why.
OpenOutcome OpenStore(const fs::path& path, const SqlitePrefsSettings& settings,
                      std::unique_ptr<detail::SqliteConnection>& out,
                      std::map<std::string, PrefsValue, std::less<>>& values,
                      std::vector<std::pair<std::string, std::string>>& corrupt,
                      std::vector<std::string>& mismatchedKeys, std::string& problem) {
    auto conn = std::make_unique<detail::SqliteConnection>();
    const bool existed = fs::exists(fs::symlink_status(path));
    int rc = sqlite3_open_v2(path.c_str(), &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        problem = "cannot be opened: " + conn->Error();
        return existed ? OpenOutcome::Broken : OpenOutcome::Failed;
    }
    sqlite3_extended_result_codes(conn->db, 1);
    sqlite3_busy_timeout(conn->db, 0);
    // Until the file has passed every check, closing must not fold or delete its WAL: a broken
    // store is moved aside exactly as it was found.
    sqlite3_db_config(conn->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto step = [&](const char* sql, std::vector<std::string>* rows = nullptr) {
        rc = conn->Exec(sql, rows);
        if (rc != SQLITE_OK) problem = conn->Error();
        return rc == SQLITE_OK;
    };
    // The lock mode comes before the first access, so the lock, once taken, is held until
    // close; the empty write transaction takes it now, so a second copy is turned away here.
    std::vector<std::string> rows;
    if (!step("PRAGMA locking_mode=EXCLUSIVE")) return OutcomeOf(rc);
    if (!step("BEGIN IMMEDIATE")) return OutcomeOf(rc);
    if (!step("COMMIT")) return OutcomeOf(rc);

    // Checks that read only: nothing is written before the file is known to be a sound store.
    if (!step("PRAGMA integrity_check", &rows)) return OutcomeOf(rc);
    if (rows.size() != 1 || rows.front() != "ok") {
        problem = "integrity check: " + (rows.empty() ? std::string("no result") : rows.front());
        return OpenOutcome::Broken;
    }
    rows.clear();
    if (!step("SELECT name FROM sqlite_master", &rows)) return OutcomeOf(rc);
    const bool hasTable = std::find(rows.begin(), rows.end(), "prefs") != rows.end();
    if (!rows.empty() && !hasTable) {
        problem = "not a preferences store: it has no prefs table";
        return OpenOutcome::Broken;
    }
    if (hasTable && !step("SELECT key, type, value FROM prefs LIMIT 0")) {
        problem = "not a preferences store: " + problem;
        return OpenOutcome::Broken;
    }
    if (hasTable) {
        // A readable table of another shape (a view, no primary key on the key) would fail at
        // the first write: it counts as broken like any file that is not our store.
        rows.clear();
        if (!step("SELECT type || ':' || (SELECT group_concat(name || '=' || pk, ',') FROM "
                  "pragma_table_info('prefs')) FROM sqlite_master WHERE name = 'prefs'",
                  &rows))
            return OutcomeOf(rc);
        if (rows.size() != 1 || rows.front() != kPrefsSchema) {
            problem = "not a preferences store: its prefs table is " +
                      (rows.empty() ? std::string("missing") : rows.front()) + ", not " +
                      kPrefsSchema;
            return OpenOutcome::Broken;
        }
    }

    rows.clear();
    if (!step("PRAGMA journal_mode=WAL", &rows)) return OutcomeOf(rc);
    if (rows.empty() || rows.front() != "wal") {
        problem = "cannot use a write-ahead log";
        return OpenOutcome::Failed;
    }
    if (!step("PRAGMA synchronous=FULL")) return OutcomeOf(rc);
    // Freed pages (a value's old overflow pages) are not zeroed by writes of their own: a value
    // that changes its length would otherwise write its old pages to the log a second time.
    if (!step("PRAGMA secure_delete=FAST")) return OutcomeOf(rc);
    if (!step("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID"))
        return OpenOutcome::Failed;

    if (settings.maxBytes > 0) {
        rows.clear();
        if (!step("PRAGMA page_size", &rows) || rows.empty()) return OpenOutcome::Failed;
        const long long pageSize = std::max(1LL, std::stoll(rows.front()));
        const long long pages = std::max(1LL, settings.maxBytes / pageSize);
        const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
        if (!step(sql.c_str())) return OpenOutcome::Failed;
    }

    // Read every value.
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(conn->db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        problem = "cannot be read: " + conn->Error();
        return OpenOutcome::Failed;
    }
    values.clear();
    corrupt.clear();
    struct Mismatch {
        std::string key, raw, what;
    };
    std::vector<Mismatch> mismatched;
    std::vector<std::pair<std::string, PrefsValue>> pending;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        const std::string type = typeText != nullptr ? typeText : "";
        const int stored = sqlite3_column_type(select, 2);
        if (type == kTypeString && stored == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values[key] =
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        } else if (type == kTypeInt && stored == SQLITE_INTEGER &&
                   std::in_range<int>(sqlite3_column_int64(select, 2))) {
            values[key] = sqlite3_column_int(select, 2);
        } else if (type == kTypeFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else {
            // Kept, never dropped: the raw value goes under "<key>.corrupt" (written with the
            // next save, in the same transaction that first overwrites the key). An integer
            // out of range is read clamped to the int range.
            std::string what = "whose value does not match its type \"" + type + "\"";
            if (type == kTypeInt && stored == SQLITE_INTEGER) {
                const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
                values[key] =
                    wide < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
                what = "whose integer " + std::to_string(wide) + " is out of range; read as " +
                       std::to_string(std::get<int>(values[key]));
            }
            mismatched.push_back({key, RawText(select, 2), what});
        }
    }
    sqlite3_finalize(select);
    // Copy keys are chosen once every value is read, so a copy kept by an earlier start is
    // neither overwritten nor kept twice.
    mismatchedKeys.clear();
    for (const Mismatch& m : mismatched) {
        mismatchedKeys.push_back(m.key);
        const std::string copyKey =
            KeptCopyKey(m.key, m.raw, [&](std::string_view k) -> const PrefsValue* {
                auto found = values.find(k);
                if (found != values.end()) return &found->second;
                for (const auto& [taken, text] : pending)
                    if (taken == k) return &text;
                return nullptr;
            });
        std::string where = "kept earlier";
        if (!copyKey.empty()) {
            pending.emplace_back(copyKey, m.raw);
            corrupt.emplace_back(copyKey, m.raw);
            where = "kept under \"" + copyKey + "\"";
        }
        Log::Warning("preferences store " + Describe(path) + ": key \"" + m.key + "\" " + m.what +
                         "; its raw value is " + where,
                     kContext);
    }
    if (rc != SQLITE_DONE) {
        problem = "cannot be read: " + conn->Error();
        return rc == SQLITE_CORRUPT ? OpenOutcome::Broken : OpenOutcome::Failed;
    }

    // The save's statements, made once. A value is written by an update, and by an insert only
    // when its key is new. Any look-up by key that compares with a row whose value spills past
    // its page (a long record) reads that whole value, so the update walks the table instead
    // ("+key" keeps it off the key's index): a walk reads each row's key from its own page,
    // tens of rows in a game's store, and leaves the row in place for the write.
    if ((rc = sqlite3_prepare_v3(conn->db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT,
                                 &conn->begin, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(conn->db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &conn->commit,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(conn->db, "UPDATE prefs SET type = ?2, value = ?3 WHERE +key = ?1",
                                 -1, SQLITE_PREPARE_PERSISTENT, &conn->update, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(conn->db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                 -1, SQLITE_PREPARE_PERSISTENT, &conn->insert, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(conn->db, "DELETE FROM prefs WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &conn->remove, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(conn->db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                 &conn->clear, nullptr)) != SQLITE_OK) {
        problem = conn->Error();
        return OpenOutcome::Failed;
    }
    sqlite3_db_config(conn->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out = std::move(conn);
    return OpenOutcome::Ok;
}

// Renames `path` and its -wal and -shm files to "<name>.broken-<time>"; returns the new name.
fs::path MoveAside(const fs::path& path) {
    const std::string stamp = TimeStamp();
    fs::path aside = WithSuffix(path, ".broken-" + stamp);
    // A second move within the same second finds the name taken and gets "-2", then "-3", so an
    // earlier broken copy is not overwritten.
    for (int n = 2; fs::exists(fs::symlink_status(aside)); ++n)
        aside = WithSuffix(path, ".broken-" + stamp + "-" + std::to_string(n));
    fs::rename(path, aside);  // throws fs::filesystem_error
    // The log follows its database under the matching name, because SQLite finds it by adding
    // -wal. Left behind, it would sit next to the fresh store that takes over the path.
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(path, side);
        if (fs::exists(fs::symlink_status(from))) fs::rename(from, WithSuffix(aside, side));
    }
    return aside;
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path path, SqlitePrefsSettings settings)
    : path_(std::move(path)), settings_(settings) {
    const std::string where = Describe(path_);
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec)
        throw PrefsError("cannot create the folder of preferences store " + where + ": " +
                         ec.message());

    std::string problem;
    std::vector<std::pair<std::string, std::string>> corrupt;
    std::vector<std::string> mismatched;
    OpenOutcome outcome = OpenStore(path_, settings_, db_, values_, corrupt, mismatched, problem);
    if (outcome == OpenOutcome::Broken) {
        try {
            movedAside_ = MoveAside(path_);
        } catch (const fs::filesystem_error& e) {
            throw PrefsError("preferences store " + where + " is broken (" + problem +
                             ") and cannot be moved aside: " + e.code().message());
        }
        const std::string moved = "preferences store " + where + " is broken (" + problem +
                                  "); moved it to " + Describe(movedAside_);
        outcome = OpenStore(path_, settings_, db_, values_, corrupt, mismatched, problem);
        if (outcome == OpenOutcome::Ok) {
            Log::Error(moved + " and started a fresh store", kContext);
            return;
        }
        Log::Error(moved, kContext);
    }
    switch (outcome) {
        case OpenOutcome::Ok:
            for (auto& [copyKey, raw] : corrupt) Set(copyKey, std::move(raw));
            // A row whose value did not match its type is written again by the next save (its
            // value as read, or removed when none could be read), so it is met once.
            for (const std::string& key : mismatched) dirty_.insert(key);
            return;
        case OpenOutcome::InUse:
            throw PrefsError(
                "preferences store " + where + " is in use by another running copy of the game",
                true);
        default:
            throw PrefsError("cannot open preferences store " + where + ": " + problem);
    }
}

// Loads what it can and reports no errors: a missing file, a failed open or a missing table gives
// an empty map, and a failing step ends the loop with the rows read so far. Mistyped rows are left
// out without a .corrupt copy.
std::map<std::string, PrefsValue, std::less<>> SqlitePrefs::ReadOnly(const fs::path& path) {
    std::map<std::string, PrefsValue, std::less<>> values;
    if (!fs::exists(path)) return values;
    // A plain read-only open reads the write-ahead log too; in a folder where its index file
    // cannot be made, the file is read as it is (immutable).
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    const std::string immutable = "file:" + path.string() + "?immutable=1";
    // Tries the plain name, then the immutable URI. Leaving the loop takes a successful prepare,
    // not just an open, because SQLite may first read the file when it needs the schema.
    for (const char* name : {path.c_str(), immutable.c_str()}) {
        sqlite3_close(db);
        db = nullptr;
        if (sqlite3_open_v2(name, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK)
            continue;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) ==
            SQLITE_OK)
            break;
    }
    {
        if (select != nullptr) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const std::string key = RawText(select, 0);
                const std::string type = RawText(select, 1);
                const int stored = sqlite3_column_type(select, 2);
                if (type == kTypeString && stored == SQLITE_TEXT)
                    values[key] = RawText(select, 2);
                else if (type == kTypeInt && stored == SQLITE_INTEGER)
                    values[key] = static_cast<int>(std::clamp<sqlite3_int64>(
                        sqlite3_column_int64(select, 2), std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max()));
                else if (type == kTypeFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER))
                    values[key] = static_cast<float>(sqlite3_column_double(select, 2));
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return values;
}

SqlitePrefs::~SqlitePrefs() {
    if (HasPendingChanges()) Save();
}

// Map nodes do not move, so setting or deleting other keys leaves the returned pointer valid.
const PrefsValue* SqlitePrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqlitePrefs::KeepBefore(const std::string& key) {
    if (before_.contains(key)) return;
    auto it = values_.find(key);
    if (it == values_.end())
        before_.emplace(key, std::nullopt);
    else
        before_.emplace(key, std::move(it->second));
}

void SqlitePrefs::Set(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;  // unchanged: nothing to write
        KeepBefore(it->first);
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
        before_.try_emplace(it->first, std::nullopt);
    }
    dirty_.insert(it->first);
}

void SqlitePrefs::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    KeepBefore(it->first);
    dirty_.insert(it->first);
    values_.erase(it);
}

void SqlitePrefs::DeleteAll() {
    for (const auto& [key, value] : values_) KeepBefore(key);
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::string> SqlitePrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool SqlitePrefs::Save() {
    if (!HasPendingChanges()) return true;
    detail::SqliteConnection& c = *db_;
    int rc = c.Run(c.begin);
    if (rc == SQLITE_OK && clearAll_) rc = c.Run(c.clear);
    for (auto key = dirty_.begin(); rc == SQLITE_OK && key != dirty_.end(); ++key) {
        auto found = values_.find(*key);
        if (found == values_.end()) {
            sqlite3_bind_text(c.remove, 1, key->data(), static_cast<int>(key->size()),
                              SQLITE_STATIC);
            rc = c.Run(c.remove);
            continue;
        }
        // The value is bound where it lies (no copy is made for SQLite).
        const PrefsValue& value = found->second;
        auto bind = [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            if (const auto* text = std::get_if<std::string>(&value)) {
                sqlite3_bind_text(s, 2, kTypeString, -1, SQLITE_STATIC);
                sqlite3_bind_text64(s, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            } else if (const auto* number = std::get_if<int>(&value)) {
                sqlite3_bind_text(s, 2, kTypeInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(s, 3, *number);
            } else {
                sqlite3_bind_text(s, 2, kTypeFloat, -1, SQLITE_STATIC);
                sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
            }
            return s;
        };
        rc = c.Run(bind(c.update));
        if (rc == SQLITE_OK && sqlite3_changes(c.db) == 0) rc = c.Run(bind(c.insert));
    }
    if (rc == SQLITE_OK) rc = c.Run(c.commit);
    if (rc != SQLITE_OK) {
        const std::string message = c.Error();
        if (sqlite3_get_autocommit(c.db) == 0) c.Exec("ROLLBACK");
        Log::Error("preferences store " + Describe(path_) + ": save failed (" + message +
                       "); the changes stay in memory for the next save",
                   kContext);
        saveFailed_ = true;
        return false;
    }
    saveFailed_ = false;
    before_.clear();
    dirty_.clear();
    clearAll_ = false;
    return true;
}

std::map<std::string, PrefsValue, std::less<>> SqlitePrefs::Saved() const {
    std::map<std::string, PrefsValue, std::less<>> saved = values_;
    for (const auto& [key, value] : before_) {
        if (value)
            saved.insert_or_assign(key, *value);
        else
            saved.erase(key);
    }
    return saved;
}

// Acts on committed data only: changes that are still pending need a Save first to reach the file.
void SqlitePrefs::Checkpoint() {
    if (db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK)
        Log::Error(
            "preferences store " + Describe(path_) + ": checkpoint failed (" + db_->Error() + ")",
            kContext);
}

}  // namespace engine
