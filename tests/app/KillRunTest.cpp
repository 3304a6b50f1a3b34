// The game killed with SIGKILL while it wins levels, each kill followed by a start on the same
// data folder that must find a sound store and everything the killed run had acknowledged:
// every won level (its "is saved" line reached the trace) with its stars, a bonus point per
// won level, the settings switched in the run (sound, music, reduce motion; each switch's
// event or the next one reached the trace), the board of the unfinished attempt as of a
// second before the kill, the first-install coins and the coins of every stored win (a coin
// a star, saved with it), and no error.
//
// Each run plays one level: a move, a pause and resume, the three switches off and on again in
// the settings pop-up, the rest of the stored solution, then the level-completed pop-up for
// 2 s. Two suites place the kills differently, and CTest runs them side by side:
//   KillRunAtCommits: right after the run's Nth fsync (a preloaded library counts them), N
//     going round every commit point of a run, so every state between two commits is met;
//   KillRunAtRandomMoments: at a uniform moment of the run (mid-write states included).
// TUMBLIX_KILLS sets the kills of each suite (default 40, 12 in the sanitizer build;
// scripts/kill-test.sh runs more), TUMBLIX_TEST_SEED repeats a run. A failure prints the seed,
// the kill, the killed run's output (the game's log) and the checking start's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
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

// The last `lines` lines of a text.
std::string Tail(const std::string& text, std::size_t lines = 150) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n <= lines && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos || at == 0 ? text : text.substr(at + 1);
}

// The switches the run turns over, once each, in order.
enum class Setting { Music, ReduceMotion, Sound };
struct Switch {
    Setting setting;
    const char* button;
};
constexpr Switch kSwitches[] = {{Setting::Music, "MusicButton"},
                                {Setting::ReduceMotion, "ReduceMotionButton"},
                                {Setting::Sound, "SoundButton"}};
constexpr std::size_t kSwitchCount = std::size(kSwitches);
// Seconds within which a stored board follows a move.
constexpr double kBoardStoreDelay = 1.0;
// Seconds from a step to its mark (the wait after it).
constexpr double kMarkDelay = 0.3;
// Seconds of slack in the moments read from the trace.
constexpr double kSlack = 0.1;
// Steps leave a mark in the trace whatever the settings: a click on an object that does not
// exist, which the script runner notes at once ("no active object named ...").
constexpr const char* kMarkPrefix = "KillTestMark_";

struct Settings {
    bool music = true;
    bool reduceMotion = false;
    bool sound = true;
    bool& Of(Setting s) {
        return s == Setting::Music ? music : s == Setting::Sound ? sound : reduceMotion;
    }
    friend bool operator==(const Settings&, const Settings&) = default;
    std::string Describe() const {
        return std::string("music ") + (music ? "on" : "off") + ", reduce motion " +
               (reduceMotion ? "on" : "off") + ", sound " + (sound ? "on" : "off");
    }
};

// The script of one run on `level`: an optional restart first (the store held a board of it),
// a move, a pause, the switches, the other moves, the pop-up. Each move and switch is followed
// by its mark.
std::string RunScript(const tumblix::LevelInfo& level, bool restartFirst) {
    auto mark = [](const std::string& step) {
        return "wait 0.3\nclick " + std::string(kMarkPrefix) + step + "\n";
    };
    auto drag = [&](std::size_t i) {
        const tumblix::MoveInfo& move = level.SolveInfo[i];
        return "drag " + std::to_string(move.sourceTube) + " " + std::to_string(move.targetTube) +
               "\n" + mark("move" + std::to_string(i + 1));
    };
    std::string script = "wait 1.5\n";
    if (restartFirst) script += "click SettingsButton\nwait 0.4\nclick RestartButton\nwait 1.5\n";
    if (!level.SolveInfo.empty()) script += drag(0);
    script += "pause\nwait 0.3\nresume\n" + mark("paused") + "click SettingsButton\nwait 0.4\n";
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        script += std::string("click ") + kSwitches[i].button + "\n" +
                  mark("switch" + std::to_string(i + 1));
    script += "click ContinueButton\nwait 0.4\n";
    for (std::size_t i = 1; i < level.SolveInfo.size(); ++i) script += drag(i);
    return script + "wait 2\nquit\n";
}

// Stars the level gives for its stored solution's move count (the game's rating).
int ExpectedStars(const tumblix::LevelInfo& level) {
    const int moves = static_cast<int>(level.SolveInfo.size());
    if (moves <= level.StarMoveTarget) return 3;
    if (moves <= level.StarMoveTarget + 2) return 2;
    return 1;
}

// What a start finds in the store, from the trace's dump at its exit.
struct Stored {
    int currentLevel = 1;
    json levelDict = json::object();
    int coins = -1;
    bool installed = false;
    int bonusPoint = 0;
    Settings settings;
    std::optional<json> board;  // the stored attempt
};

Stored ReadDump(const std::string& tracePath) {
    Stored stored;
    std::istringstream lines(ReadFile(tracePath));
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("type", "") != "prefs" || !j.contains("value")) continue;
        const std::string key = j.value("key", "");
        const json& value = j["value"];
        auto record = [&] { return json::parse(value.get<std::string>(), nullptr, false); };
        if (key == "Inventory_Coin" && value.is_number()) stored.coins = value;
        if (key == "MusicEnabled" && value.is_number()) stored.settings.music = value != 0;
        if (key == "ReduceMotion" && value.is_number()) stored.settings.reduceMotion = value != 0;
        if (!value.is_string()) continue;
        if (key == "LevelData") {
            const json data = record();
            stored.currentLevel = data.value("currentLevel", 1);
            stored.levelDict = data.value("levelDict", json::object());
        }
        if (key == "CommonData") {
            const json data = record();
            stored.installed = data.value("isFirstInstall", false);
            stored.settings.sound = data.value("isSoundEnabled", true);
        }
        if (key == "BonusData") stored.bonusPoint = record().value("bonusPoint", 0);
        if (key == "ResumeBoard") stored.board = record();
    }
    return stored;
}

// What the killed run's trace shows it got to.
struct Reached {
    int acknowledged = 0;                               // highest level whose win is saved
    double last = -1.0;                                 // moment of the last line
    std::vector<std::pair<std::string, double>> marks;  // steps made, with their marks' moments
    std::optional<double> MarkOf(const std::string& step) const {
        for (const auto& [name, t] : marks)
            if (name == step) return t;
        return std::nullopt;
    }
};

Reached ReadKilledTrace(const std::string& text) {
    static const std::regex saved(R"(the result of level (\d+) \(won\) is saved)");
    static const std::regex marked(std::string("no active object named ") + kMarkPrefix + "(\\w+)");
    Reached reached;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line, nullptr, false);  // a last line cut by the kill is dropped
        if (j.is_discarded() || !j.contains("t")) continue;
        const double t = j["t"];
        reached.last = std::max(reached.last, t);
        const std::string type = j.value("type", "");
        std::smatch match;
        const std::string result = j.value("result", "");
        if (type == "script" && std::regex_search(result, match, marked))
            reached.marks.emplace_back(match[1], t);
        const std::string text = j.value("text", "");
        if (type == "log" && std::regex_search(text, match, saved))
            reached.acknowledged = std::max(reached.acknowledged, std::stoi(match[1]));
    }
    return reached;
}

// The settings the store may hold after the killed run: the state after every switch whose
// mark the trace shows, or after the next one too (made, then killed before its mark).
std::vector<Settings> PossibleSettings(Settings state, const Reached& reached) {
    std::size_t made = 0;
    while (made < kSwitchCount && reached.MarkOf("switch" + std::to_string(made + 1))) ++made;
    std::vector<Settings> possible;
    for (std::size_t i = 0; i < kSwitchCount && i <= made; ++i) {
        if (i == made) possible.push_back(state);
        state.Of(kSwitches[i].setting) = !state.Of(kSwitches[i].setting);
    }
    possible.push_back(state);
    return possible;
}

// The sanitizer options of a run with the preloaded library, which comes before their runtime:
// the inherited ones, that order allowed, no leak check (a killed run never ends).
std::string PreloadAsanOptions() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string options = inherited ? std::string(inherited) + ":" : std::string();
    return options + "verify_asan_link_order=0:detect_leaks=0";
}

// Starts the game with `args` and extra environment, its output to `output`; returns its id.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The extra variables replace the inherited ones of the same name.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string_view inherited(*e);
        const bool replaced =
            std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) {
                const std::size_t eq = x.find('=');
                return inherited.substr(0, eq + 1) == std::string_view(x).substr(0, eq + 1);
            });
        if (!replaced) envp.push_back(*e);
    }
    for (const std::string& e : extraEnv) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The sanitizer build runs the game several times slower: there a shorter run keeps the test
// command's share modest.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 12;
#else
constexpr int kDefaultKills = 40;
#endif

enum class Placement { AtCommits, AtRandomMoments };

void KillWhileWinning(Placement placement) {
    int kills = kDefaultKills;
    if (const char* count = std::getenv("TUMBLIX_KILLS")) kills = std::atoi(count);
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("TUMBLIX_TEST_SEED")) seed = std::stoul(fixed);
    std::cout << "game kill test seed: " << seed << " (set TUMBLIX_TEST_SEED to repeat), " << kills
              << " kills" << std::endl;
    std::mt19937 rng(seed);

    const std::vector<tumblix::LevelInfo> levels =
        tumblix::LevelFile::Parse(ReadFile(kResources + "/Json/Levels.json"), "Json/Levels");
    ASSERT_FALSE(levels.empty());
    TempDir dir;
    const std::string data = dir / "data";
    const std::string script = dir / "run.txt";
    const std::string killedTrace = dir / "killed.jsonl";
    const std::string killedOutput = dir / "killed-output.txt";
    const std::vector<std::string> run = {
        kTumblix,     "--headless", "--loading-duration", "0",    "--resources", kResources,
        "--data-dir", data,         "--script",           script, "--trace",     killedTrace};

    // One undisturbed run first: how long a run lasts on this machine, and its commit points.
    std::ofstream(script) << RunScript(levels.front(), false);
    const auto started = std::chrono::steady_clock::now();
    const auto probe =
        RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--resources", kResources,
                    "--data-dir", dir / "probe", "--script", script},
                   {{"LD_PRELOAD", TUMBLIX_KILL_AT_SYNC}, {"ASAN_OPTIONS", PreloadAsanOptions()}});
    ASSERT_EQ(probe.status, 0) << probe.output;
    const auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
    static const std::regex syncCount(R"(kill-at-sync: (\d+) syncs)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(probe.output, match, syncCount)) << probe.output;
    // Commit points of a run; later levels (longer solutions) may add a few.
    long commitPoints = std::stol(match[1]) + 4;
    // A moment is uniform over [0, upper]; upper follows the machine's speed (shorter after a
    // run that ended first, longer after a kill), so that about half the runs are killed.
    long upper = runMicros;
    // The commit points are gone round in turn from a seeded start, so that short runs (the
    // sanitizer build's) meet the late ones too.
    long nextCommit = std::uniform_int_distribution<long>(1, commitPoints)(rng);

    int killed = 0, killedAfterAWin = 0, finished = 0;
    Stored stored;
    for (int round = 0; killed < kills && round < 4 * kills; ++round) {
        const tumblix::LevelInfo* level =
            tumblix::LevelFile::FindLevel(levels, stored.currentLevel);
        ASSERT_NE(level, nullptr) << "no level " << stored.currentLevel;
        std::ofstream(script, std::ios::trunc) << RunScript(*level, stored.board.has_value());
        std::remove(killedTrace.c_str());

        std::vector<std::string> env;
        std::string kill;
        if (placement == Placement::AtCommits) {
            kill = "after fsync " + std::to_string(nextCommit);
            env = {"LD_PRELOAD=" + std::string(TUMBLIX_KILL_AT_SYNC),
                   "TUMBLIX_KILL_AFTER_SYNC=" + std::to_string(nextCommit),
                   "ASAN_OPTIONS=" + PreloadAsanOptions()};
            nextCommit = nextCommit % commitPoints + 1;
        }
        const pid_t pid = Spawn(run, env, killedOutput);
        ASSERT_GT(pid, 0);
        if (placement == Placement::AtRandomMoments) {
            // Wall-clock sleep only chooses the moment of the kill; nothing here is timed.
            const long moment = std::uniform_int_distribution<long>(0, upper)(rng);
            kill = "at " + std::to_string(moment) + " us";
            std::this_thread::sleep_for(std::chrono::microseconds(moment));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const bool wasKilled = WIFSIGNALED(status);
        if (wasKilled) {
            ++killed;
            upper += upper / 10;
        } else {
            ++finished;
            upper -= upper / 10;
            const std::string output = ReadFile(killedOutput);
            if (std::regex_search(output, match, syncCount))
                commitPoints = std::max(commitPoints, std::stol(match[1]) + 4);
        }
        const Reached reached = ReadKilledTrace(ReadFile(killedTrace));
        if (wasKilled && reached.acknowledged > 0) ++killedAfterAWin;
        const int acknowledged = std::max(reached.acknowledged, stored.currentLevel - 1);

        // The start after the kill.
        const std::string check = dir / "check.jsonl";
        const auto after = RunProgram({kTumblix, "--headless", "--loading-duration", "0",
                                       "--exit-after-scene", "GameScene", "--resources", kResources,
                                       "--data-dir", data, "--trace", check});
        const Stored before = stored;
        stored = ReadDump(check);

        std::vector<std::string> problems;
        if (!wasKilled && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            problems.push_back("the run ended before its kill with status " +
                               std::to_string(status));
        if (after.status != 0)
            problems.push_back("the checking start exited with " + std::to_string(after.status));
        if (after.output.find("[error]") != std::string::npos)
            problems.push_back("an error line at the start");
        if (after.output.find("broken") != std::string::npos) problems.push_back("a broken store");
        if (stored.currentLevel <= acknowledged)
            problems.push_back("the acknowledged win of level " + std::to_string(acknowledged) +
                               " was lost");
        for (int id = 1; id < stored.currentLevel; ++id) {
            const json score = stored.levelDict.value(std::to_string(id), json());
            const tumblix::LevelInfo* won = tumblix::LevelFile::FindLevel(levels, id);
            if (score.is_null() || !won || score.value("starCount", 0) != ExpectedStars(*won))
                problems.push_back("level " + std::to_string(id) + " is won without its " +
                                   (won ? std::to_string(ExpectedStars(*won)) : "?") +
                                   " stars: " + score.dump());
        }
        if (stored.bonusPoint != stored.currentLevel - 1)
            problems.push_back(std::to_string(stored.currentLevel - 1) + " levels won but " +
                               std::to_string(stored.bonusPoint) + " bonus points");
        // Each win pays a coin a star in the save that stores it, and each level of a run is
        // won once: the coins are the first-install 100 and the stars of every won level.
        int earned = 0;
        for (int id = 1; id < stored.currentLevel; ++id)
            earned += stored.levelDict.value(std::to_string(id), json()).value("starCount", 0);
        if (!stored.installed || stored.coins != 100 + earned)
            problems.push_back("the coins are " + std::to_string(stored.coins) +
                               ", not the first-install 100 and the " + std::to_string(earned) +
                               " of the stored wins");
        const std::vector<Settings> possible = PossibleSettings(before.settings, reached);
        if (std::find(possible.begin(), possible.end(), stored.settings) == possible.end()) {
            std::string allowed;
            for (const Settings& s : possible) allowed += "\n    " + s.Describe();
            problems.push_back("the store holds " + stored.settings.Describe() + "; from " +
                               before.settings.Describe() +
                               " the run had switched to one of:" + allowed);
        }
        // The level is not won: its board must be stored as of a second before the kill, and
        // at least as of the pause (the first level's tutorial attempt is never stored).
        if (stored.currentLevel == level->Id && level->Id > 1) {
            int required = reached.MarkOf("paused") ? 1 : 0;
            for (std::size_t i = 1; i <= level->SolveInfo.size(); ++i) {
                const std::optional<double> markAt = reached.MarkOf("move" + std::to_string(i));
                if (markAt && *markAt - kMarkDelay + kBoardStoreDelay + kSlack <= reached.last)
                    required = std::max(required, static_cast<int>(i));
            }
            const int storedMoves = stored.board && stored.board->value("levelId", 0) == level->Id
                                        ? stored.board->value("moveCount", 0)
                                        : -1;
            if (required > 0 && storedMoves < required)
                problems.push_back(
                    "level " + std::to_string(level->Id) + " is not won and the store " +
                    (storedMoves < 0
                         ? std::string("has no board of it")
                         : "has its board after " + std::to_string(storedMoves) + " moves") +
                    "; the run had made " + std::to_string(required) +
                    " moves (or paused after its first) a second before its end");
        }
        if (!problems.empty()) {
            std::string report;
            for (const std::string& p : problems) report += "\n  - " + p;
            FAIL() << "seed " << seed << " (TUMBLIX_TEST_SEED=" << seed << "), round " << round + 1
                   << ", level " << level->Id << ", kill " << kill
                   << (wasKilled ? "" : " (the run ended before it)") << ":" << report
                   << "\n--- the killed run's script ---\n"
                   << ReadFile(script) << "--- the killed run's output (the game's log) ---\n"
                   << Tail(ReadFile(killedOutput)) << "--- the killed run's trace ---\n"
                   << Tail(ReadFile(killedTrace), 60) << "--- the checking start's output ---\n"
                   << Tail(after.output);
        }
    }
    EXPECT_GE(killed, kills) << "too many runs ended before their kill";
    std::cout << "kills: " << killed << ", wins acknowledged in killed runs: " << killedAfterAWin
              << ", runs that ended before their kill: " << finished
              << ", levels won: " << stored.currentLevel - 1 << ", losses: 0\n";
}

TEST(KillRunAtCommits, NoKillBetweenTwoCommitsLosesWhatTheRunAcknowledged) {
    KillWhileWinning(Placement::AtCommits);
}

TEST(KillRunAtRandomMoments, NoKillLosesWhatTheRunAcknowledgedOrBreaksTheStore) {
    KillWhileWinning(Placement::AtRandomMoments);
}

}  // namespace
