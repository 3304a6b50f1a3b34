/*
 * Runs the built program with chosen arguments and judges it from outside, by its exit status, its
 * output and the files it leaves behind. A test writes a script into its own TempDir, hands it to
 * RunProgram, then loads the JSON trace with ReadTrace and compares the entries. Data carries over
 * between runs only where a test passes the same data folder twice. The error cases share one
 * parameterized body that looks for an expected message in the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/demo/DemoController.h"
#include "tests/app/RunProgram.h"

namespace {

using nlohmann::json;
using tumblix::test::RunProgram;
using tumblix::test::TempDir;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";

// A missing file gives an empty vector, so callers assert that the trace is not empty before they
// touch front() or back(). A line that is not valid JSON throws and fails the test.
std::vector<json> ReadTrace(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(json::parse(line));
    return lines;
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the program starts.
    std::ofstream(path) << text;
}

// One headless scripted run of the demonstration scene, traced: what the script does reaches
// the game (a click and a key each bounce once; the count is stored), misses are reported in
// the trace, and the store is dumped at the end.
TEST(HeadlessRun, ScriptDrivesTheDemoAndTheTraceRecordsIt) {
    TempDir dir;
    Write(dir / "run.txt",
          "# the demonstration, driven\n"
          "wait 0.5\n"
          "click BounceButton\n"
          "wait 1\n"
          "key b\n"
          "wait 1\n"
          "click NoSuchButton\n"
          "drag 1 0.5,0.95\n"
          "drag 1 7\n"
          "ad reward\n"
          "pause\n"
          "resume\n"
          "focus off\n"
          "focus on\n"
          "screenshot " +
              (dir / "shot.png") +
              "\n"
              "wait 0.25\n"
              "quit\n");
    auto run = RunProgram({kTumblix, "--headless", "--scene", "Demo", "--data-dir", dir / "data",
                           "--script", dir / "run.txt", "--trace", dir / "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.output;

    auto trace = ReadTrace(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), json::parse(R"({"t":0.0,"type":"scene","name":"Demo"})"));

    std::vector<json> notes, warnings, prefs;
    double lastT = 0;
    for (const json& line : trace) {
        // Store entries are set aside first, because the time checks below do not apply to them.
        if (line["type"] == "prefs") {
            prefs.push_back(line);
            continue;
        }
        // Reading a missing key from a const json is undefined, so the test must stop here when
        // there is no time stamp.
        ASSERT_TRUE(line.contains("t")) << line;
        EXPECT_GE(line["t"].get<double>(), lastT) << "time stamps never go back";
        lastT = line["t"].get<double>();
        if (line["type"] == "script") notes.push_back(line);
        if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line);
    }
    ASSERT_EQ(notes.size(), 3u) << run.output;
    EXPECT_EQ(notes[0]["line"], 7);
    EXPECT_EQ(notes[0]["command"], "click NoSuchButton");
    EXPECT_EQ(notes[0]["result"], "no active object named NoSuchButton");
    EXPECT_EQ(notes[1]["line"], 9);
    EXPECT_EQ(notes[1]["result"], "no active object named Tube_7");
    EXPECT_EQ(notes[2]["command"], "ad reward");
    EXPECT_EQ(notes[2]["result"], "no ad on screen");
    // A skipped line takes no time; the drag between them took its ten frames.
    EXPECT_GE(notes[0]["t"].get<double>(), 2.5);
    // Ten frames at 60 a second are about 0.167 s; the tolerance is well below one frame (0.017
    // s), so nine or eleven frames would fail.
    EXPECT_NEAR(notes[1]["t"].get<double>() - notes[0]["t"].get<double>(), 10.0 / 60.0, 0.002);
    EXPECT_EQ(notes[1]["t"], notes[2]["t"]);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0]["text"],
              "script line 7: click NoSuchButton: no active object named NoSuchButton");

    // Two bounces (the click and the key), stored and dumped after everything else.
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(
        prefs[0],
        (json{{"type", "prefs"}, {"key", tumblix::DemoController::kBouncesKey}, {"value", 2}}));
    EXPECT_EQ(trace.back()["type"], "prefs");
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    // The log file in the data folder has the same lines.
    std::ifstream log(dir / "data/tumblix.log");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("no ad on screen"), std::string::npos);
}

TEST(HeadlessRun, StoredDataSurvivesTheNextRun) {
    TempDir dir;
    Write(dir / "click.txt", "click BounceButton\nwait 0.1\n");
    // Both rounds use one data folder: the first click stores 1, the second must build on it and
    // store 2. A lost store would give 1 again.
    for (int run = 1; run <= 2; ++run) {
        auto result =
            RunProgram({kTumblix, "--headless", "--scene", "Demo", "--data-dir", dir / "data",
                        "--script", dir / "click.txt", "--trace", dir / "trace.jsonl"});
        ASSERT_EQ(result.status, 0) << result.output;
        auto trace = ReadTrace(dir / "trace.jsonl");
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back()["value"], run) << "run " << run;
    }
}

struct BadRun {
    // Also the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::vector<std::string> args;  // after the program; "{dir}" is the temp folder
    std::string script;             // written to {dir}/s.txt when not empty
    int status;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRun.
void PrintTo(const BadRun& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessRunErrors : public testing::TestWithParam<BadRun> {};

TEST_P(HeadlessRunErrors, StopWithAClearMessage) {
    TempDir dir;
    const BadRun& c = GetParam();
    if (!c.script.empty()) Write(dir / "s.txt", c.script);
    std::vector<std::string> argv = {kTumblix, "--headless", "--data-dir", dir / "data"};
    for (std::string a : c.args) {
        // Only the first "{dir}" of an argument is replaced; 5 is its length.
        if (auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path());
        argv.push_back(a);
    }
    auto run = RunProgram(argv);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunErrors,
    testing::Values(
        BadRun{"malformed_line",
               {"--script", "{dir}/s.txt"},
               "wait 1\nwait soon\n",
               2,
               "line 2: wait needs a number of seconds >= 0, not 'soon'"},
        BadRun{"unknown_command",
               {"--script", "{dir}/s.txt"},
               "# ok\n\nfly 3\n",
               2,
               "line 3: unknown command 'fly'"},
        BadRun{"missing_script", {"--script", "{dir}/none.txt"}, "", 2, "cannot be opened"},
        BadRun{"screenshot_without_frames",
               {"--screenshot", "{dir}/x.png"},
               "",
               2,
               "--screenshot needs --frames N"},
        BadRun{"unknown_scene",
               {"--scene", "Nowhere", "--frames", "1"},
               "",
               2,
               "no scene named 'Nowhere'"},
        BadRun{"unknown_language",
               {"--language", "Klingon", "--frames", "1"},
               "",
               2,
               "unknown language 'Klingon'"},
        BadRun{"unwritable_screenshot",
               {"--frames", "2", "--screenshot", "/proc/no/such/dir/x.png"},
               "",
               1,
               "/proc/no/such/dir/x.png"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Blank display variables and an empty runtime folder hide any real display, so the test also
// holds on a desktop machine.
TEST(WindowRun, WithoutADisplaySaysWhatToDo) {
    TempDir dir;
    auto run =
        RunProgram({kTumblix, "--data-dir", dir / "data", "--frames", "1"},
                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", dir.path()}});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_NE(run.output.find("apt-get install xvfb"), std::string::npos);
}

}  // namespace
