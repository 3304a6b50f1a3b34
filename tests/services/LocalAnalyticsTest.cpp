/*
 * Checks the local GameAnalytics and Facebook backends by what they leave behind: JSON lines in a
 * file and calls to a trace hook. The fixture gives each test its own temp folder and a hook that
 * appends to `traced`; a test logs a few events, reads the file back with Lines() and compares
 * both records. Further tests cover events before initialisation, a file that grows over several
 * runs, rotation by size, and a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/facebook/LocalFacebookAppEvents.h"
#include "services/gameanalytics/LocalGameAnalytics.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class LocalAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so tests running side by side do not share files.
        // Leftovers of an aborted run are removed first, because the log appends and old lines
        // would upset the counts.
        dir = fs::temp_directory_path() /
              ("tumblix_analytics_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Nothing here creates the "analytics" folder: the tests that read lines back rely on the log
    // making it.
    services::eventlog::JsonLineLogSetup LogSetup(const char* file) {
        return {.file = dir / "analytics" / file, .trace = Hook()};
    }
    services::eventlog::TraceHook Hook() {
        // The views are copied into strings because they may not outlive the call. The hook holds
        // `this`, so a backend using it must be gone before the fixture is.
        return [this](std::string_view backend, std::string_view call, std::string_view name,
                      const ordered_json& params) {
            traced.push_back({std::string(backend), std::string(call), std::string(name), params});
        };
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        // A missing file yields no lines rather than an error, since the first getline fails at
        // once.
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    struct TraceCall {
        std::string backend, call, name;
        ordered_json params;
        // Compares member by member. Objects in ordered_json are equal only when their keys come
        // in the same order, so expected params must list them as the backend does.
        bool operator==(const TraceCall&) const = default;
    };
    fs::path dir;
    std::vector<TraceCall> traced;
};

TEST_F(LocalAnalyticsTest, GameAnalyticsWritesOneJsonLinePerEventAndTracesIt) {
    services::gameanalytics::LocalGameAnalytics ga(LogSetup("gameanalytics.jsonl"));
    // Initialising is itself logged and traced: it takes index 0, which is why three events make
    // four lines and the design event is at index 1.
    ga.Initialize({.gameKey = "public-key", .secretKey = "very-secret"});
    ga.NewDesignEvent("LevelStarted_1");
    ga.NewProgressionEvent(services::gameanalytics::GAProgressionStatus::Complete, "1");
    ga.NewBusinessEventGooglePlay("USD", 199, "CoinPack", "coins", "Cart", std::nullopt,
                                  std::nullopt);

    const auto lines = Lines(dir / "analytics" / "gameanalytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1],
              R"({"service":"GameAnalytics","event":"design","eventId":"LevelStarted_1"})");
    EXPECT_EQ(
        lines[2],
        R"({"service":"GameAnalytics","event":"progression","status":"Complete","progression01":"1"})");
    EXPECT_EQ(
        lines[3],
        R"({"service":"GameAnalytics","event":"business","currency":"USD","amount":199,"itemType":"CoinPack","itemId":"coins","cartType":"Cart","receipt":null,"signature":null})");
    ASSERT_EQ(traced.size(), 4u);
    EXPECT_EQ(traced[0], (TraceCall{"GameAnalytics", "initialize", "public-key", nullptr}));
    EXPECT_EQ(traced[1], (TraceCall{"GameAnalytics", "design", "LevelStarted_1", nullptr}));
    EXPECT_EQ(traced[2], (TraceCall{"GameAnalytics", "progression", "Complete",
                                    ordered_json{{"progression01", "1"}}}));
    EXPECT_EQ(traced[3].name, "coins");
    EXPECT_EQ(traced[3].params["amount"], 199);
    EXPECT_EQ(traced[3].params["cartType"], "Cart");
    for (const auto& line : lines) EXPECT_EQ(line.find("very-secret"), std::string::npos);
}

TEST_F(LocalAnalyticsTest, GameAnalyticsRefusesEventsBeforeInitialisation) {
    services::gameanalytics::LocalGameAnalytics ga(LogSetup("gameanalytics.jsonl"));
    EXPECT_THROW(ga.NewDesignEvent("x"), std::logic_error);
    EXPECT_THROW(ga.NewProgressionEvent(services::gameanalytics::GAProgressionStatus::Start, "1"),
                 std::logic_error);
    EXPECT_TRUE(traced.empty());
    // Holds for a file that was never created as well as for an empty one.
    EXPECT_TRUE(Lines(dir / "analytics" / "gameanalytics.jsonl").empty());
}

TEST_F(LocalAnalyticsTest, FacebookWritesAppEventsAndPurchasesWithTheirParameters) {
    services::facebook::LocalFacebookAppEvents fb({.appId = "app-1", .clientToken = "token-x"},
                                                  LogSetup("facebook.jsonl"));
    // "InstallSource" carries the text "null", written in quotes, while a null parameter pointer
    // becomes a bare JSON null. The expected line has "Duration" first although it is given
    // second.
    const services::facebook::AppEventParameters parameters{{"InstallSource", std::string("null")},
                                                            {"Duration", std::int64_t{3}}};
    fb.LogAppEvent("AppDownloadSource", std::nullopt, &parameters);
    fb.LogAppEvent("InGame_Restart", std::nullopt, nullptr);
    const services::facebook::AppEventParameters package{{"PackageName", std::string("coins")}};
    // Widened to double, 1.99f is about 1.9900000095, which would match neither the expected line
    // nor the double in the expected trace; the backend has to bring it back to 1.99.
    fb.LogPurchase(1.99f, "USD", &package);

    const auto lines = Lines(dir / "analytics" / "facebook.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"service":"Facebook","event":"appEvent","appId":"app-1","name":"AppDownloadSource","valueToSum":null,"parameters":{"Duration":3,"InstallSource":"null"}})");
    EXPECT_EQ(
        lines[1],
        R"({"service":"Facebook","event":"appEvent","appId":"app-1","name":"InGame_Restart","valueToSum":null,"parameters":null})");
    EXPECT_EQ(
        lines[2],
        R"({"service":"Facebook","event":"purchase","appId":"app-1","amount":1.99,"currency":"USD","parameters":{"PackageName":"coins"}})");
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[0], (TraceCall{"Facebook", "appEvent", "AppDownloadSource",
                                    ordered_json{{"Duration", 3}, {"InstallSource", "null"}}}));
    EXPECT_EQ(traced[1], (TraceCall{"Facebook", "appEvent", "InGame_Restart", nullptr}));
    // The trace puts amount, currency and parameters into one flat object, where the file keeps
    // the parameters nested.
    EXPECT_EQ(
        traced[2],
        (TraceCall{"Facebook", "purchase", "fb_mobile_purchase",
                   ordered_json{{"amount", 1.99}, {"currency", "USD"}, {"PackageName", "coins"}}}));
    for (const auto& line : lines) EXPECT_EQ(line.find("token-x"), std::string::npos);
}

TEST_F(LocalAnalyticsTest, EventFileGrowsAcrossRuns) {
    for (int run = 0; run < 2; ++run) {
        // A new backend per pass stands for a new run of the game; the second must append, giving
        // two lines.
        services::facebook::LocalFacebookAppEvents fb({}, LogSetup("facebook.jsonl"));
        fb.LogAppEvent("Run", std::nullopt, nullptr);
    }
    EXPECT_EQ(Lines(dir / "analytics" / "facebook.jsonl").size(), 2u);
}

TEST_F(LocalAnalyticsTest, EventFilesAreRotatedKeepingTheNewestEvents) {
    services::eventlog::JsonLineLogSetup setup = LogSetup("facebook.jsonl");
    setup.rotation = {.maxBytes = 2048, .keptFiles = 1};
    for (int run = 0; run < 3; ++run) {
        services::facebook::LocalFacebookAppEvents fb({}, setup);
        for (int i = 0; i < 100; ++i)
            fb.LogAppEvent("Win_" + std::to_string(run * 100 + i), std::nullopt, nullptr);
    }
    const fs::path file = dir / "analytics" / "facebook.jsonl";
    // At roughly 100 bytes a line, 300 events come to some 30 KB, so the log rotates many times.
    // file_size throws when a file is missing, so this line also needs the ".1" file to exist.
    EXPECT_LE(fs::file_size(file) + fs::file_size(file.string() + ".1"), 2u * 2048u);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    const std::vector<std::string> lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    // The last event of the last run: 2 * 100 + 99.
    EXPECT_NE(lines.back().find("Win_299"), std::string::npos) << lines.back();
    EXPECT_EQ(traced.size(), 300u) << "the trace receives every event";
}

TEST_F(LocalAnalyticsTest, UnwritableFileIsReportedAndTheTraceStillReceivesEvents) {
    fs::create_directories(dir);
    // A regular file stands where the log needs a folder, so its path cannot be opened. The
    // temporary stream closes at the end of the statement.
    std::ofstream(dir / "blocker") << "a file, not a folder";
    engine::LogCapture capture;
    services::facebook::LocalFacebookAppEvents fb(
        {}, {.file = dir / "blocker" / "facebook.jsonl", .trace = Hook()});
    fb.LogAppEvent("Still", std::nullopt, nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "blocker"));
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].name, "Still");
}

}  // namespace
