#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/harness/TempDir.h"

// A child process saves generations of values; it is killed with SIGKILL at random moments and
// the store must then hold exactly one whole generation.
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 20;
constexpr int kKills = 60;
constexpr std::size_t kPayloadBytes = 2048;

std::string KeyName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "key%02d", i);
    return name;
}

// The value of `key` in generation `gen`: "gen:<n>:<key>" and a payload that depends on both.
std::string ValueOf(int gen, const std::string& key) {
    std::string value = "gen:" + std::to_string(gen) + ":" + key + ":";
    const char fill = static_cast<char>('a' + (gen * 7 + key.back()) % 26);
    value.append(kPayloadBytes, fill);
    return value;
}

// The generation a stored value belongs to, or -1 when it is not of the expected form.
int GenerationOf(const std::string& value, const std::string& key) {
    if (value.rfind("gen:", 0) != 0) return -1;
    const int gen = std::atoi(value.c_str() + 4);
    return value == ValueOf(gen, key) ? gen : -1;
}

// Runs in the child: saves generation after generation, reporting each saved one on `out`.
[[noreturn]] void WriteGenerations(const fs::path& path, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        engine::SqlitePrefs prefs(path);
        int gen = 0;
        if (const auto* first = prefs.Find(KeyName(0)))
            gen = GenerationOf(std::get<std::string>(*first), KeyName(0));
        for (++gen;; ++gen) {
            for (int i = 0; i < kKeys; ++i) prefs.Set(KeyName(i), ValueOf(gen, KeyName(i)));
            if (!prefs.Save()) _exit(3);
            if (write(out, &gen, sizeof gen) != sizeof gen) _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

std::string IntegrityCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        result = sqlite3_step(stmt) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                     : std::string("no result: ") + sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

TEST(SqlitePrefsKill, EveryKillLeavesOneWholeSavedGeneration) {
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("TUMBLIX_TEST_SEED")) seed = std::stoul(fixed);
    std::cout << "kill test seed: " << seed << " (set TUMBLIX_TEST_SEED to repeat)\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);

    tumblix::test::TempDir dir;
    const fs::path path = dir / "prefs.db";
    int reported = 0;  // the newest generation known to be saved
    int kills = 0;
    int killsAfterSaves = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteGenerations(path, fds[1]);
        }
        close(fds[1]);
        // Wall-clock sleep only chooses the moment of the kill; nothing here is timed.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, exit code "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ++kills;
        const int before = reported;
        for (int gen; read(fds[0], &gen, sizeof gen) == sizeof gen;) reported = gen;
        close(fds[0]);
        if (reported > before) ++killsAfterSaves;

        SCOPED_TRACE("kill " + std::to_string(kills) + ", last reported generation " +
                     std::to_string(reported));
        // A writer killed before it created the file leaves nothing to check (and saved nothing).
        if (!fs::exists(path)) {
            ASSERT_EQ(reported, 0) << "the store file vanished after a save";
            continue;
        }
        ASSERT_EQ(IntegrityCheck(path), "ok");
        engine::SqlitePrefs prefs(path);
        ASSERT_TRUE(prefs.MovedAsidePath().empty());
        const std::vector<std::string> keys = prefs.Keys();
        if (keys.empty()) {
            ASSERT_EQ(reported, 0) << "a saved generation was lost";
            continue;
        }
        ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeys));
        const int gen = GenerationOf(std::get<std::string>(*prefs.Find(keys[0])), keys[0]);
        ASSERT_GE(gen, reported) << "a saved generation was lost";
        ASSERT_LE(gen, reported + 1);  // the child may die between its save and its report
        for (const std::string& key : keys)
            ASSERT_EQ(GenerationOf(std::get<std::string>(*prefs.Find(key)), key), gen)
                << "key " << key << " is from another generation";
        reported = gen;  // the next writer continues from the generation found here
    }
    EXPECT_GE(kills, 50);
    EXPECT_GT(killsAfterSaves, 0) << "no kill came after a completed save";
    std::cout << kills << " kills, " << reported << " generations saved\n";
}

}  // namespace
