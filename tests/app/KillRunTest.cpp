// The game killed with SIGKILL at random moments while it wins levels: each kill is followed by
// a start on the same data folder that must find a sound store, every level whose win the game
// had acknowledged (its "is saved" line reached the trace), the first-install coins and the
// coins of every stored win (saved with it), and no error. TUMBLIX_KILLS sets the number of kills
// (default 200, 30 in the sanitizer build; scripts/kill-test.sh runs 1,000), TUMBLIX_TEST_SEED
// repeats a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/levels/LevelFile.h"
#include "tests/app/RunProgram.h"

extern char** environ;

namespace {

using nlohmann::json;
using tumblix::test::RunProgram;
using tumblix::test::TempDir;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";
const std::string kResources = std::string(TUMBLIX_SOURCE_DIR) + "/resources";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The drags of a level's stored solution, after the entrance, then time for the win's save.
std::string WinScript(const tumblix::LevelInfo& level) {
    std::string script = "wait 1.5\n";
    for (const tumblix::MoveInfo& move : level.SolveInfo)
        script += "drag " + std::to_string(move.sourceTube) + " " +
                  std::to_string(move.targetTube) + "\nwait 0.3\n";
    return script + "wait 2\nquit\n";
}

// Starts the game on `args` with its output to /dev/null; returns its process id.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// What a start finds in the store: the progress record and the coins, from the trace's dump.
struct Stored {
    int currentLevel = 1;
    json levelDict = json::object();
    int coins = -1;
    bool installed = false;
};

Stored ReadDump(const std::string& tracePath) {
    Stored stored;
    std::istringstream lines(ReadFile(tracePath));
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("type", "") != "prefs") continue;
        const std::string key = j.value("key", "");
        if (key == "Inventory_Coin" && j["value"].is_number()) stored.coins = j["value"];
        if (key == "LevelData") {
            const json data = json::parse(j["value"].get<std::string>());
            stored.currentLevel = data.value("currentLevel", 1);
            stored.levelDict = data.value("levelDict", json::object());
        }
        if (key == "CommonData")
            stored.installed =
                json::parse(j["value"].get<std::string>()).value("isFirstInstall", false);
    }
    return stored;
}

// The sanitizer build runs the game several times slower: there a shorter run keeps the test
// command's share modest (the release build makes the 200 kills).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 30;
#else
constexpr int kDefaultKills = 200;
#endif

TEST(KillRun, NoKillLosesAnAcknowledgedWinOrTheCoinsOrBreaksTheStore) {
    int kills = kDefaultKills;
    if (const char* count = std::getenv("TUMBLIX_KILLS")) kills = std::atoi(count);
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("TUMBLIX_TEST_SEED")) seed = std::stoul(fixed);
    std::cout << "game kill test seed: " << seed << " (set TUMBLIX_TEST_SEED to repeat), " << kills
              << " kills" << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    const std::vector<tumblix::LevelInfo> levels =
        tumblix::LevelFile::Parse(ReadFile(kResources + "/Json/Levels.json"), "Json/Levels");
    ASSERT_FALSE(levels.empty());
    TempDir dir;
    const std::string data = dir / "data";
    const std::regex saved(R"(the result of level (\d+) \(won\) is saved)");

    // One undisturbed run first: how long a winning run lasts on this machine.
    std::ofstream(dir / "run.txt") << WinScript(levels.front());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--resources",
                          kResources, "--data-dir", dir / "probe", "--script", dir / "run.txt"})
                  .status,
              0);
    const auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
    // The moment is uniform over [0, upper]; upper follows the machine's speed (shorter after a
    // run that ended first, longer after a kill), so that about half the runs are killed and
    // the moments spread over the whole run, its win included. A run that ends first is not
    // counted as a kill.
    long upper = runMicros;

    int acknowledged = 0;  // the highest level whose win the game acknowledged
    int killed = 0, killedAfterAWin = 0, finished = 0;
    Stored stored;
    for (int round = 0; killed < kills && round < 4 * kills; ++round) {
        const tumblix::LevelInfo* level =
            tumblix::LevelFile::FindLevel(levels, stored.currentLevel);
        ASSERT_NE(level, nullptr) << "no level " << stored.currentLevel;
        std::ofstream(dir / "run.txt", std::ios::trunc) << WinScript(*level);
        const std::string trace = dir / "killed.jsonl";
        std::remove(trace.c_str());
        const pid_t pid =
            Spawn({kTumblix, "--headless", "--loading-duration", "0", "--resources", kResources,
                   "--data-dir", data, "--script", dir / "run.txt", "--trace", trace});
        ASSERT_GT(pid, 0);
        // Wall-clock sleep only chooses the moment of the kill; nothing here is timed.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, upper)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) {
            ++killed;
            upper += upper / 10;
        } else {
            ++finished;
            upper -= upper / 10;
        }
        std::smatch match;
        const std::string killedTrace = ReadFile(trace);
        for (auto it = std::sregex_iterator(killedTrace.begin(), killedTrace.end(), saved);
             it != std::sregex_iterator(); ++it) {
            acknowledged = std::max(acknowledged, std::stoi((*it)[1]));
            if (WIFSIGNALED(status)) ++killedAfterAWin;
        }

        // The start after the kill.
        SCOPED_TRACE("round " + std::to_string(round + 1) + ", acknowledged level " +
                     std::to_string(acknowledged));
        const std::string check = dir / "check.jsonl";
        const auto after = RunProgram({kTumblix, "--headless", "--loading-duration", "0",
                                       "--exit-after-scene", "GameScene", "--resources", kResources,
                                       "--data-dir", data, "--trace", check});
        ASSERT_EQ(after.status, 0) << after.output;
        ASSERT_EQ(after.output.find("[error]"), std::string::npos) << after.output;
        ASSERT_EQ(after.output.find("broken"), std::string::npos) << after.output;
        stored = ReadDump(check);
        ASSERT_GT(stored.currentLevel, acknowledged) << "an acknowledged win was lost";
        for (int id = 1; id <= acknowledged; ++id)
            ASSERT_TRUE(stored.levelDict.contains(std::to_string(id))) << "level " << id;
        ASSERT_TRUE(stored.installed);
        // Each win (the stored solution: three stars) pays its coins in the save that stores
        // it, so the coins are the first-install 100 and three for every stored win.
        int wins = 0;
        for (const auto& [id, score] : stored.levelDict.items())
            wins += score.value("playCount", 0);
        ASSERT_EQ(stored.coins, 100 + 3 * wins)
            << "the coins are not the first-install coins and those of every stored win";
    }
    EXPECT_GE(killed, kills) << "too many runs ended before their kill";
    std::cout << "kills: " << killed << ", wins acknowledged in killed runs: " << killedAfterAWin
              << ", runs that ended before their kill: " << finished
              << ", levels won: " << acknowledged << ", losses: 0\n";
}

}  // namespace
