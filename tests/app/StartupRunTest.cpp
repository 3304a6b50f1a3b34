// The executable's start on its first scene with the start-up flags, and the house ads as a
// scripted run sees them.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

namespace {

using nlohmann::json;
using tumblix::test::RunProgram;
using tumblix::test::TempDir;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";
const std::string kResources = std::string(TUMBLIX_FIXTURES_DIR) + "/startup";

// Expects one JSON value per line and throws on a line that does not parse, a blank one included.
// A file that cannot be opened gives an empty list, so a test has to look for something in the
// trace to notice that it is absent.
std::vector<json> ReadTrace(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(json::parse(line));
    return lines;
}

// --version answers at once, as a command-line program does: the version on stdout, status 0,
// and no data folder made (nothing of the game starts).
TEST(StartupRun, VersionPrintsTheVersionAndExitsBeforeAnythingStarts) {
    TempDir dir;
    auto run = RunProgram({kTumblix, "--version", "--data-dir", dir / "data"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, std::string("tumblix ") + TUMBLIX_VERSION + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

// The sound library and its decoders are loaded when a window opens its audio device: a start
// without sound (--version, headless) does not map them. The loader's own report of the files it
// maps (LD_DEBUG=files) shows what was loaded.
TEST(StartupRun, AStartWithoutSoundLoadsNoSoundLibrary) {
    TempDir dir;
    // The second start goes as far as the first frame of GameScene, so a library loaded late on
    // the way there is caught too.
    const std::vector<std::vector<std::string>> starts = {
        {kTumblix, "--version"},
        {kTumblix, "--headless", "--loading-duration", "0", "--exit-after-scene", "GameScene",
         "--resources", kResources, "--data-dir", dir / "data"}};
    for (const std::vector<std::string>& argv : starts) {
        auto run = RunProgram(argv, {{"LD_DEBUG", "files"}});
        EXPECT_EQ(run.status, 0) << run.output;
        // Guards the check below: if the loader reported nothing, the absence of the mixer library
        // would prove nothing.
        ASSERT_NE(run.output.find("libSDL2-2.0.so"), std::string::npos)
            << "the loader reports the files it maps";
        EXPECT_EQ(run.output.find("libSDL2_mixer"), std::string::npos) << argv[1];
    }
}

// No script is given, so the flag alone has to end the run. The output is checked for the report,
// and the trace for the scenes passed through and the saved coins.
TEST(StartupRun, ExitAfterSceneReportsTheFirstFrameOfTheGameSceneAndQuits) {
    TempDir dir;
    auto run = RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--exit-after-scene",
                           "GameScene", "--resources", kResources, "--data-dir", dir / "data",
                           "--trace", dir / "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("first frame of GameScene"), std::string::npos) << run.output;
    std::vector<std::string> scenes;
    bool saved = false;
    for (const json& line : ReadTrace(dir / "trace.jsonl")) {
        // The type is tested before other keys are read, because operator[] on a const json object
        // is undefined for a key that is not there.
        if (line["type"] == "scene") scenes.push_back(line["name"]);
        // Each Inventory_Coin line overwrites the result, so the last value written must be 100.
        if (line["type"] == "prefs" && line["key"] == "Inventory_Coin")
            saved = line["value"] == 100;
    }
    // The whole list is compared, so a repeated or additional scene fails as well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "GameScene"}));
    EXPECT_TRUE(saved) << "the quit after the first frame still saves the grant";
}

TEST(StartupRun, ALevelFileWithoutAPlayableLevelShowsTheErrorScreenAndFailsHeadless) {
    TempDir dir;
    namespace fs = std::filesystem;
    // The level file is replaced below, so the test works on a copy and leaves the shared fixtures
    // as they are.
    fs::copy(kResources, dir / "res", fs::copy_options::recursive);
    // Five balls in a tube; a kind of three balls and no solution.
    std::ofstream(dir / "res/Json/Levels.json")
        << R"([{"Id":1,"TubeCount":4,"BallList":[[0,0,0,1,1],[1,1,0]],"SolveInfo":[]},)"
           R"({"Id":2,"TubeCount":4,"BallList":[[0,0,0,1],[1,1,2,0]]}])";
    // The temporary stream above closed at the end of its statement, so the file is complete
    // before the program reads it. Level 1 fails on its first tube of five balls. In level 2 both
    // tubes hold four, but kind 1 occurs three times and kind 2 once.
    auto run = RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--exit-after-scene",
                           "GameScene", "--resources", dir / "res", "--data-dir", dir / "data"});
    // Status 1 means the program ended by itself; a crash or a watchdog kill would give -1.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("level 1 (entry 1) of \"Json/Levels\" is skipped: tube-size"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("level 2 (entry 2) of \"Json/Levels\" is skipped: kind-count"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("no playable level"), std::string::npos) << run.output;
}

TEST(StartupRun, WhatTheStoreFindsAtOpenReachesTheTrace) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // 5000 letters are no SQLite database, as the file lacks the format's header. The start must
    // still succeed and only report the damage.
    std::ofstream(dir / "data/prefs.sqlite") << std::string(5000, 'z');
    auto run = RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--exit-after-scene",
                           "GameScene", "--resources", kResources, "--data-dir", dir / "data",
                           "--trace", dir / "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.output;
    bool traced = false;
    for (const json& line : ReadTrace(dir / "trace.jsonl"))
        if (line["type"] == "log" && line["level"] == "error" &&
            line["text"].get<std::string>().find("is broken") != std::string::npos)
            traced = true;
    EXPECT_TRUE(traced) << "the broken store's line is missing from the trace";
}

TEST(StartupRun, AReadOnlyDataFolderPlaysFromWhatTheStoreHoldsWithoutSaving) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // Root passes over permission bits, so a read-only mount is used to make writes fail. The user
    // is checked first, and a mount refused for another reason, as in a container, skips the test
    // too.
    if (geteuid() != 0 || mount("tmpfs", (dir / "data").c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "read-only folder case skipped: it mounts a tmpfs, which needs root";
    const std::vector<std::string> start = {
        kTumblix,    "--headless",  "--loading-duration", "0",          "--exit-after-scene",
        "GameScene", "--resources", kResources,           "--data-dir", dir / "data"};
    std::vector<std::string> first = start;
    first.insert(first.end(),
                 {"--script", std::string(TUMBLIX_SOURCE_DIR) + "/tests/scripts/level1_win.txt"});
    // Removes "--exit-after-scene" and "GameScene", elements 4 and 5 of `start`. The indexes
    // depend on the order of that list; the script arguments were added at the end and do not
    // shift them.
    first.erase(first.begin() + 4, first.begin() + 6);  // the script plays to its end
    ASSERT_EQ(RunProgram(first).status, 0);
    // A remount changes only the flags, so what the first run saved stays in the tmpfs for the
    // second run to read.
    ASSERT_EQ(mount("tmpfs", (dir / "data").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    std::vector<std::string> second = start;
    // The trace lies beside the data folder, not in it, because that folder can no longer be
    // written.
    second.insert(second.end(), {"--trace", dir / "trace.jsonl"});
    const auto run = RunProgram(second);
    // Comes before the status check, which leaves the test on failure; TempDir cannot remove a
    // folder that is still a mount point.
    umount2((dir / "data").c_str(), MNT_DETACH);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("playing without saving"), std::string::npos) << run.output;
    bool progress = false;
    // The value is a string that itself holds JSON, so it is parsed a second time. Winning level 1
    // in the first run makes currentLevel 2.
    for (const json& line : ReadTrace(dir / "trace.jsonl"))
        if (line["type"] == "prefs" && line["key"] == "LevelData")
            progress = json::parse(line["value"].get<std::string>())["currentLevel"] == 2;
    EXPECT_TRUE(progress) << "the progress of the first start is played on";
}

TEST(StartupRun, AScriptAnswersTheHouseInterstitialAfterARestart) {
    TempDir dir;
    // The hint click is sent while the ad should still be up, and "ad close" answers it only
    // afterwards; the order is what lets the test see whether the click gets through.
    std::ofstream(dir / "run.txt") << "wait 5\nclick RestartButton\nwait 1.2\n"
                                      "click HintButton\nad close\nwait 0.5\nquit\n";
    auto run =
        RunProgram({kTumblix, "--headless", "--resources", kResources, "--data-dir", dir / "data",
                    "--script", dir / "run.txt", "--trace", dir / "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> events;
    std::vector<std::string> notes;
    for (const json& line : ReadTrace(dir / "trace.jsonl")) {
        if (line["type"] == "analytics" && line["backend"] == "Facebook")
            events.push_back(line["name"]);
        if (line["type"] == "script") notes.push_back(line["command"]);
    }
    const auto shown = std::find(events.begin(), events.end(), "InterstitialAd_Show");
    // Without a shown ad, the zero count below would say nothing about the card blocking the
    // click.
    ASSERT_NE(shown, events.end());
    // The card covers the window: the hint click under it reaches nothing, the answer closes it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "InGame_SolveLevel"), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(notes.empty()) << notes.front();
}

}  // namespace
