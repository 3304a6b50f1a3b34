/*
 * Tests the SQLite-backed store against real files in temporary folders. Most tests change a store
 * inside a scope, let the scope close it, then open the same path again and compare what comes
 * back, because only one store may have a file open at a time. Others prepare the file with raw
 * bytes or raw SQL first, to see what opening does with broken files and mismatched values. The
 * rest cover a second process, saves over a size limit and the write-ahead log. Log output is
 * captured where a message is part of the expected behaviour.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/harness/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsValue;
using engine::SqlitePrefs;

// Reads through Find, so on a store with pending changes the result includes them; the tests call
// it on freshly opened stores to see what the file held.
std::map<std::string, PrefsValue> Contents(const SqlitePrefs& prefs) {
    std::map<std::string, PrefsValue> contents;
    for (const std::string& key : prefs.Keys()) contents.emplace(key, *prefs.Find(key));
    return contents;
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// the caller goes on. The parent folder must already exist.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SqlitePrefsTest : public testing::Test {
  protected:
    tumblix::test::TempDir dir_;
    // Initialised from dir_, which therefore has to be declared before it.
    fs::path path_ = dir_ / "data" / "prefs.db";  // the folder does not exist yet
};

// --- Values survive closing and reopening ----------------------------------------------------

struct StoredValue {
    const char* name;
    std::string key;
    PrefsValue value;
};

// The rows pick values that a careless text or number conversion would change: an embedded NUL,
// SQL inside a key, the ends of the int range, and floats at the edges of their precision.
TEST_F(SqlitePrefsTest, TypedValuesSurviveReopening) {
    const std::vector<StoredValue> rows = {
        {"empty string", "empty", std::string()},
        {"unicode", "unicode", std::string("Ünïcödé ⚽🎉 中文")},
        {"large text", "large", std::string(1 << 20, 'x') + "end"},
        {"embedded NUL", "nul", std::string("a\0b", 3)},
        {"JSON text", "CommonData", std::string(R"({"sessionCount":1,"Version":null})")},
        {"SQL-looking key", "k'); DROP TABLE prefs;--", std::string("still here")},
        {"empty key", "", 5},
        {"unicode key", "clé ⚽", 6},
        {"zero", "zero", 0},
        {"int min", "min", std::numeric_limits<int>::min()},
        {"int max", "max", std::numeric_limits<int>::max()},
        {"float fraction", "f1", 0.1f},
        {"float large", "f2", 3.4028235e38f},
        {"float tiny", "f3", std::numeric_limits<float>::denorm_min()},
        {"float negative zero", "f4", -0.0f},
    };
    {
        // The scope closes this store before the reopening below, which would otherwise throw
        // because the file is in use.
        SqlitePrefs prefs(path_);
        for (const StoredValue& row : rows) {
            prefs.Set(row.key, row.value);
            ASSERT_NE(prefs.Find(row.key), nullptr) << row.name;  // visible before the save
            EXPECT_EQ(*prefs.Find(row.key), row.value) << row.name;
        }
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasPendingChanges());
    }
    SqlitePrefs reopened(path_);
    // All row keys differ, the empty one included, so an equal count means that no key was merged,
    // lost or added.
    EXPECT_EQ(reopened.Keys().size(), rows.size());
    for (const StoredValue& row : rows) {
        SCOPED_TRACE(row.name);
        const PrefsValue* value = reopened.Find(row.key);
        ASSERT_NE(value, nullptr);
        // The index tells which type the variant holds. Checking it separately makes a changed
        // type, such as a float 5 coming back as an int, show up as such.
        EXPECT_EQ(value->index(), row.value.index());
        EXPECT_EQ(*value, row.value);
        if (const float* f = std::get_if<float>(value)) {
            // -0.0f equals 0.0f, so the comparison above would not notice a lost sign.
            EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(row.value)));
        }
    }
}

struct ChangeRow {
    const char* name;
    // Runs on an open, empty store and may leave changes unsaved; the store is closed right after
    // it.
    std::function<void(SqlitePrefs&)> changes;
    std::map<std::string, PrefsValue> expected;  // after reopening
};

TEST_F(SqlitePrefsTest, SavedIsWhatTheFileHoldsNotWhatIsPending) {
    {
        SqlitePrefs prefs(path_);
        prefs.Set("a", 1);
        prefs.Set("b", 2);
        ASSERT_TRUE(prefs.Save());
    }
    // A new object starts with no memory of the earlier one, so Saved here can only come from the
    // file.
    SqlitePrefs prefs(path_);
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{{"a", 1}, {"b", 2}}));
    prefs.Set("a", 10);
    prefs.Delete("b");
    prefs.Set("c", std::string("new"));
    // One changed, one deleted and one added key are pending, and none of them may show before the
    // save.
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{{"a", 1}, {"b", 2}}));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{
                                 {"a", 10}, {"c", std::string("new")}}));
    // Removed and set again, or set back to its saved value: still the saved value.
    prefs.Delete("a");
    prefs.Set("a", 11);
    prefs.Set("c", 3);
    prefs.Set("c", std::string("new"));
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{
                                 {"a", 10}, {"c", std::string("new")}}));
    // DeleteAll is pending like any other change. Saved still reports 10 and "new", even though
    // "a" has meanwhile been given a new value.
    prefs.DeleteAll();
    prefs.Set("d", 4);
    prefs.Set("a", 12);
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{
                                 {"a", 10}, {"c", std::string("new")}}));
    // Removes the 12 set after DeleteAll, so the save leaves only "d": "a" and "c" are gone from
    // the file as well.
    prefs.Delete("a");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Saved(), (std::map<std::string, PrefsValue, std::less<>>{{"d", 4}}));
}

TEST_F(SqlitePrefsTest, ChangesSurviveReopening) {
    const std::vector<ChangeRow> rows = {
        {"another type replaces the value",
         [](SqlitePrefs& p) {
             p.Set("a", 1);
             p.Save();
             p.Set("a", std::string("one"));
             p.Save();
         },
         {{"a", std::string("one")}}},
        {"a deleted key stays deleted",
         [](SqlitePrefs& p) {
             p.Set("a", 1);
             p.Set("b", 2);
             p.Save();
             p.Delete("a");
             p.Save();
         },
         {{"b", 2}}},
        {"delete all, then a new key",
         [](SqlitePrefs& p) {
             p.Set("a", 1);
             p.Set("b", 2);
             p.Save();
             p.DeleteAll();
             p.Set("c", 3.5f);
             p.Save();
         },
         {{"c", 3.5f}}},
        {"a key set and deleted before a save is never written",
         [](SqlitePrefs& p) {
             p.Set("a", 1);
             // Deleting must also cancel the pending write; otherwise the save would still store
             // "a".
             p.Delete("a");
             p.Save();
         },
         {}},
        {"changes left unsaved are written at close",
         [](SqlitePrefs& p) {
             p.Set("a", 1);
             p.Save();
             // No Save follows, so both the changed and the new key depend on the destructor
             // writing them.
             p.Set("a", 2);
             p.Set("b", std::string("late"));
         },
         {{"a", 2}, {"b", std::string("late")}}},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one path, so the file of the previous row is removed first. On the first
        // row there is none, and removing a missing file is no error.
        fs::remove(path_);
        {
            SqlitePrefs prefs(path_);
            // Emptying and saving gives every row the same start, an existing store without keys.
            prefs.DeleteAll();
            prefs.Save();
            row.changes(prefs);
        }
        SqlitePrefs reopened(path_);
        EXPECT_EQ(Contents(reopened), row.expected);
    }
}

// --- One running copy at a time ----------------------------------------------------------------

// Tries to open the store in a child process; returns the child's error text ("" when it opened).
std::string OpenInAnotherProcess(const fs::path& path) {
    // The pipe carries the error text back, since the child's memory is a separate copy that the
    // parent cannot see.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        try {
            SqlitePrefs other(path);
        } catch (const engine::PrefsError& e) {
            result = e.what();
        }
        // When the open succeeded the text is empty and nothing is sent; the parent then reads the
        // end of the pipe straight away and returns "".
        [[maybe_unused]] auto written = write(fds[1], result.data(), result.size());
        // Ends the child without running the destructors or exit handlers it inherited. A plain
        // return would carry on with the test run in a second process.
        _exit(0);
    }
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the data.
    close(fds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Waits until the child has ended, so its hold on the store is released before the caller's
    // next step.
    waitpid(pid, nullptr, 0);
    return result;
}

TEST_F(SqlitePrefsTest, ASecondRunningCopyGetsAClearError) {
    {
        SqlitePrefs first(path_);
        first.Set("a", 1);
        ASSERT_TRUE(first.Save());
        EXPECT_EQ(OpenInAnotherProcess(path_),
                  "preferences store " + path_.string() +
                      " is in use by another running copy of the game");
        // The same within one process, and the first copy keeps working.
        EXPECT_THROW(SqlitePrefs second(path_), engine::PrefsError);
        // The refused attempts must not have disturbed the first store; the value 2 is looked for
        // after reopening.
        first.Set("a", 2);
        EXPECT_TRUE(first.Save());
    }
    EXPECT_EQ(OpenInAnotherProcess(path_), "");  // free again once closed
    SqlitePrefs reopened(path_);
    EXPECT_EQ(*reopened.Find("a"), PrefsValue(2));
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

// --- Broken files are moved aside, never overwritten ---------------------------------------------

// Writes a real store with enough rows to span many pages, then damages it with `damage`.
void MakeStore(const fs::path& path) {
    // Only fills and saves the store; the damage is done by the caller once this has returned and
    // closed it. 200 values of 500 bytes are about 100,000 bytes, far above the three pages of
    // 4096 that the damaged-pages row needs.
    SqlitePrefs prefs(path);
    for (int i = 0; i < 200; ++i)
        prefs.Set("key" + std::to_string(i), std::string(500, 'a' + i % 26));
    prefs.Save();
}

// Goes to SQLite directly, past the store's own checks, so it can create shapes the store would
// not write. The file is created when missing. Results are not checked here, so a statement that
// fails shows up in the caller's expectations.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct BrokenRow {
    const char* name;
    // Creates the file at the given path, in a folder that already exists and is empty.
    std::function<void(const fs::path&)> make;
    bool withWal;  // a -wal file lies beside it and must move with it
};

TEST_F(SqlitePrefsTest, ABrokenFileIsMovedAsideAndAFreshStoreStarts) {
    const std::vector<BrokenRow> rows = {
        {"not a database",
         [](const fs::path& p) { WriteFile(p, std::string(3000, 'z') + " this is no database"); },
         true},
        {"damaged pages",
         [](const fs::path& p) {
             MakeStore(p);
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites bytes 8192 to 12287 and leaves the start of the file intact, so it still
             // looks like a database. The filler varies with the position: byte 8192 becomes 0,
             // byte 8193 becomes 7, each product cut to its low eight bits.
             for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             WriteFile(p, bytes);
         },
         false},
        {"another program's table",
         [](const fs::path& p) {
             // The table name matches but its columns do not, so finding a table called prefs is
             // not enough to accept a file.
             RunSql(p, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x');");
         },
         false},
        {"a prefs table without its primary key",
         [](const fs::path& p) {
             // The column names are right here; only the key's uniqueness is missing.
             RunSql(p,
                    "CREATE TABLE prefs(key TEXT, type TEXT, value);"
                    "INSERT INTO prefs VALUES('a', 'int', 1);");
         },
         false},
        {"prefs as a view",
         [](const fs::path& p) {
             // The view offers the right columns over a proper table, so a check of column names
             // alone would accept it.
             RunSql(p,
                    "CREATE TABLE t(key TEXT PRIMARY KEY, type TEXT, value);"
                    "CREATE VIEW prefs AS SELECT key, type, value FROM t;");
         },
         false},
        {"a prefs table with a column more",
         [](const fs::path& p) {
             RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value, extra);");
         },
         false},
    };
    // The name keeps the original file name in front, then has eight digits, a hyphen and six
    // digits, with an optional hyphen and number at the end.
    const std::regex asideName(R"(prefs\.db\.broken-\d{8}-\d{6}(-\d+)?)");
    for (const BrokenRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A folder for each row keeps one row's moved files away from the next.
        tumblix::test::TempDir dir;
        const fs::path path = dir / "prefs.db";
        row.make(path);
        const std::string wal = "wal bytes of the broken store";
        if (row.withWal) WriteFile(fs::path(path.string() + "-wal"), wal);
        // Taken before the store opens, as the reference for showing that the move left the
        // content as it was.
        const std::string original = ReadFile(path);

        engine::LogCapture log;
        fs::path aside;
        {
            // Opening does the whole job: it moves the file away and starts an empty store under
            // the same path, without throwing.
            SqlitePrefs prefs(path);
            aside = prefs.MovedAsidePath();
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside.filename();
            EXPECT_TRUE(prefs.Keys().empty());
            prefs.Set("fresh", 1);
            EXPECT_TRUE(prefs.Save());
        }
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
        EXPECT_TRUE(ReadFile(aside) == original) << "the broken file was changed";
        if (row.withWal) {
            EXPECT_TRUE(ReadFile(fs::path(aside.string() + "-wal")) == wal)
                << "its -wal file was changed";
        }
        // One error line covers the whole incident, and it has to name both the old and the new
        // place so that the file can be found again.
        ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
        const std::string line = log.Texts(engine::LogLevel::Error).front();
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

        SqlitePrefs reopened(path);
        // The replacement must itself pass the checks made at opening, or each start would move
        // another file aside.
        EXPECT_TRUE(reopened.MovedAsidePath().empty());
        EXPECT_EQ(Contents(reopened), (std::map<std::string, PrefsValue>{{"fresh", 1}}));
    }
}

// --- Values the store cannot read are kept, never dropped -------------------------------------

struct HostileRow {
    const char* name;
    const char* sql;                   // puts the hostile row under key "k"
    std::optional<PrefsValue> readAs;  // what "k" reads as; none when it is skipped
    std::string kept;                  // the raw copy under "k.corrupt"
};

// Two outcomes are covered. Values with no usable reading are skipped, while whole numbers outside
// the int range are clamped: 9000000000 reads as 2147483647. Either way the raw content is kept as
// text, so the blob x'00ff10' becomes "00ff10" and a NULL becomes "null".
TEST_F(SqlitePrefsTest, AValueThatDoesNotMatchItsTypeIsKeptUnderCorruptAndLogged) {
    const std::vector<HostileRow> rows = {
        {"a blob", "INSERT INTO prefs VALUES('k', 'string', x'00ff10')", std::nullopt, "00ff10"},
        {"a SQL NULL", "INSERT INTO prefs VALUES('k', 'string', NULL)", std::nullopt, "null"},
        {"an unknown type tag", "INSERT INTO prefs VALUES('k', 'double', 'abc')", std::nullopt,
         "abc"},
        {"text under int", "INSERT INTO prefs VALUES('k', 'int', 'seven')", std::nullopt, "seven"},
        {"an integer above the int range", "INSERT INTO prefs VALUES('k', 'int', 9000000000)",
         PrefsValue(std::numeric_limits<int>::max()), "9000000000"},
        {"an integer below the int range", "INSERT INTO prefs VALUES('k', 'int', -9000000000)",
         PrefsValue(std::numeric_limits<int>::min()), "-9000000000"},
    };
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.name);
        tumblix::test::TempDir dir;
        const fs::path path = dir / "prefs.db";
        { SqlitePrefs made(path); }
        // The line above creates the store and closes it at once, so the table exists and nothing
        // holds the file while the raw row goes in.
        RunSql(path, row.sql);
        engine::LogCapture log;
        {
            SqlitePrefs prefs(path);
            EXPECT_TRUE(prefs.MovedAsidePath().empty()) << "one bad value breaks no store";
            const PrefsValue* value = prefs.Find("k");
            // Turns the pointer into an optional, so that a skipped value (null) and a clamped one
            // compare with readAs in the same way.
            EXPECT_EQ(value ? std::optional<PrefsValue>(*value) : std::nullopt, row.readAs);
            ASSERT_NE(prefs.Find("k.corrupt"), nullptr);
            EXPECT_EQ(*prefs.Find("k.corrupt"), PrefsValue(row.kept));
            const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
            // One warning for the one bad row; opening the store must add no other.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("kept under \"k.corrupt\""), std::string::npos)
                << warnings[0];
            // Overwrites the bad row, the moment at which its raw content would be lost if the
            // copy were not saved too.
            prefs.Set("k", std::string("new"));
            EXPECT_TRUE(prefs.Save());
        }
        // The copy reached the file with the first write over the key; a second start is clean.
        log.Clear();
        SqlitePrefs reopened(path);
        EXPECT_EQ(Contents(reopened), (std::map<std::string, PrefsValue>{{"k", std::string("new")},
                                                                         {"k.corrupt", row.kept}}));
        // No lines of any level: neither the new value nor the copy under "k.corrupt" counts as a
        // mismatch on the next start.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SqlitePrefsTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    // WriteFile does not create folders, and the fixture's path lies in one that does not exist
    // yet.
    fs::create_directories(path_.parent_path());
    WriteFile(path_, "");
    SqlitePrefs prefs(path_);
    EXPECT_TRUE(prefs.MovedAsidePath().empty());
    prefs.Set("a", 1);
    EXPECT_TRUE(prefs.Save());
}

TEST_F(SqlitePrefsTest, AStoreThatCannotBeCreatedIsAnErrorNamingThePath) {
    fs::create_directories(dir_ / "blocked");
    WriteFile(dir_ / "blocked" / "file", "");
    const fs::path impossible = dir_ / "blocked" / "file" / "prefs.db";  // parent is a file
    try {
        SqlitePrefs prefs(impossible);
        // Reached only when the constructor did not throw; without it the test would pass
        // silently.
        ADD_FAILURE() << "opened";
    } catch (const engine::PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find(impossible.string()), std::string::npos) << e.what();
    }
}

// --- Failed saves -------------------------------------------------------------------------------

TEST_F(SqlitePrefsTest, AFailedSaveIsLoggedAndKeepsItsChangesForTheNextSave) {
    {
        // The limit is 65536 bytes and the big value has 1048576, sixteen times as much, so the
        // save cannot fit whatever else the file holds.
        SqlitePrefs prefs(path_, {.maxBytes = 64 * 1024});
        prefs.Set("keep", std::string("small"));
        prefs.Set("big", std::string(1 << 20, 'b'));  // more than the store may hold
        engine::LogCapture log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save failed"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path_.string()));
        EXPECT_TRUE(prefs.HasPendingChanges());
        // A failed save does not roll the memory back, so the game goes on reading its newest
        // values.
        EXPECT_EQ(*prefs.Find("keep"), PrefsValue(std::string("small")));

        // Takes away the one change that was too large; what remains is small enough for the same
        // limit.
        prefs.Delete("big");
        EXPECT_TRUE(prefs.Save());  // the earlier change of "keep" goes with this save
        EXPECT_FALSE(prefs.HasPendingChanges());
    }
    SqlitePrefs reopened(path_);
    EXPECT_EQ(Contents(reopened),
              (std::map<std::string, PrefsValue>{{"keep", std::string("small")}}));
}

// A save is all or nothing. The change of "old" from 1 to 2 would fit by itself, but it shares a
// save with the oversized value, so the file must still say 1.
TEST_F(SqlitePrefsTest, AFailedSaveWritesNothingAtAll) {
    {
        SqlitePrefs prefs(path_, {.maxBytes = 64 * 1024});
        prefs.Set("old", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.Set("old", 2);
        prefs.Set("big", std::string(1 << 20, 'b'));
        engine::LogCapture log;
        EXPECT_FALSE(prefs.Save());
    }  // the retry at close fails the same way
    SqlitePrefs reopened(path_);
    EXPECT_EQ(Contents(reopened), (std::map<std::string, PrefsValue>{{"old", 1}}));
}

TEST_F(SqlitePrefsTest, CheckpointFoldsTheLogIntoTheFile) {
    SqlitePrefs prefs(path_);
    const std::string marker = "checkpointed value";
    prefs.Set("a", marker);
    ASSERT_TRUE(prefs.Save());
    const fs::path wal = path_.string() + "-wal";
    // After a save the value may sit only in the -wal file next to the database. The check that it
    // is not empty gives the later zero size its meaning.
    ASSERT_GT(fs::file_size(wal), 0u);
    // Has to move the log's content into the main file and cut the log to zero bytes, while the
    // store stays open.
    prefs.Checkpoint();
    EXPECT_EQ(fs::file_size(wal), 0u);
    // SQLite stores text as plain bytes, so the short marker can be searched for in the raw file.
    EXPECT_NE(ReadFile(path_).find(marker), std::string::npos);
}

}  // namespace
