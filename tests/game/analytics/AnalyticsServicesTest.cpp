/*
 * Runs the two real analytics loggers against local back ends that write JSON lines to files, and
 * checks how the service settings are read. A custom event goes from LogManager through each
 * logger into its service, and the test sees it twice: in the callback given to InstallLocal and
 * in the files below a temporary folder. The services have to be installed on the engine before
 * the loggers are added, since without them the loggers log an error and the events are lost. The
 * settings tests cover parsing, loading through an engine and the environment fallback separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/analytics/FacebookLogHelper.h"
#include "game/analytics/GameAnalyticsLogHelper.h"
#include "game/analytics/LogManager.h"
#include "game/core/ServiceSettings.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using tumblix::ServiceSettings;

// Each line has to be one complete JSON document; parse throws on a malformed or blank line, which
// fails the calling test. A file that can't be opened gives an empty vector, so callers assert the
// size before they index.
std::vector<ordered_json> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
}

// The local back ends behind the two real loggers, as a run brings them up.
class AnalyticsServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture's address in the folder name keeps fixtures that live at the same time
        // apart. Addresses get reused, so whatever an earlier run left under the same name is
        // removed first; remove_all accepts a path that doesn't exist.
        dir = fs::temp_directory_path() / ("tumblix_analytics_services_" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    engine::Engine engine;  // the services and loggers of a test end with it
    fs::path dir;
    std::vector<std::string> trace;
};

TEST_F(AnalyticsServicesTest, EveryCustomEventReachesGameAnalyticsFirstThenFacebook) {
    ServiceSettings settings;
    settings.gameAnalytics.gameKey = "game-key";
    settings.facebook.appId = "app-id";
    tumblix::AnalyticsServices::InstallLocal(engine, dir, settings,
                                             [this](std::string_view backend, std::string_view call,
                                                    std::string_view name, const ordered_json&) {
                                                 trace.push_back(std::string(backend) + " " +
                                                                 std::string(call) + " " +
                                                                 std::string(name));
                                             });
    tumblix::LogManager::AddLogger(std::make_shared<tumblix::GameAnalyticsLogHelper>());
    tumblix::LogManager::AddLogger(std::make_shared<tumblix::FacebookLogHelper>());

    tumblix::LogManager::LogCustom("AppDownloadSource", {{"InstallSource", std::string("null")},
                                                         {"InstallTarget", std::string("Linux")},
                                                         {"Duration", std::string("0")}});
    tumblix::LogManager::LogCustom("LoadingCompleted", {{"Duration", std::string("2")}});

    // One trace holds both back ends, so the order across them is checked too. Only GameAnalytics
    // reports an initialize call, and it has to come before the first event.
    EXPECT_EQ(trace,
              (std::vector<std::string>{
                  "GameAnalytics initialize game-key", "GameAnalytics design AppDownloadSource",
                  "Facebook appEvent AppDownloadSource", "GameAnalytics design LoadingCompleted",
                  "Facebook appEvent LoadingCompleted"}));
    const auto ga = ReadLines(dir / tumblix::AnalyticsServices::kGameAnalyticsFile);
    // The three lines are the initialize record and two design events, so the first event sits at
    // index 1. The Facebook file has no such opening record and starts with its first event at
    // index 0.
    ASSERT_EQ(ga.size(), 3u);
    EXPECT_EQ(ga[1]["eventId"], "AppDownloadSource");
    const auto fb = ReadLines(dir / tumblix::AnalyticsServices::kFacebookFile);
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0]["appId"], "app-id");
    // Comparing ordered_json objects takes key order into account. The call passed InstallSource,
    // InstallTarget, Duration, yet the record must list the keys alphabetically.
    EXPECT_EQ(
        fb[0]["parameters"],
        (ordered_json{{"Duration", "0"}, {"InstallSource", "null"}, {"InstallTarget", "Linux"}}));
    EXPECT_EQ(fb[1]["name"], "LoadingCompleted");
}

TEST_F(AnalyticsServicesTest, WithoutInstalledServicesTheLoggersReportItAndDropEvents) {
    engine::LogCapture capture;
    tumblix::LogManager::AddLogger(std::make_shared<tumblix::GameAnalyticsLogHelper>());
    tumblix::LogManager::AddLogger(std::make_shared<tumblix::FacebookLogHelper>());
    EXPECT_NO_THROW(tumblix::LogManager::LogCustom("InGame_Restart"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no GameAnalytics service installed"));
}

class ServiceSettingsTest : public ::testing::Test {
  protected:
    // The settings file read by an engine on the resources below `root`.
    static ServiceSettings LoadFrom(const std::string& root) {
        // The engine lives only for this call; the settings are returned by value and outlast it.
        engine::Engine engine(engine::EngineDesc{.resourcesRoot = root});
        return ServiceSettings::Load();
    }
    // Environment variables belong to the process and would otherwise carry over into later tests.
    void TearDown() override {
        unsetenv("TUMBLIX_GAMEANALYTICS_SECRET_KEY");
        unsetenv("TUMBLIX_FACEBOOK_CLIENT_TOKEN");
    }
};

TEST_F(ServiceSettingsTest, SectionsAreReadRegardlessOfLetterCase) {
    const ServiceSettings settings = ServiceSettings::Parse(
        R"({"gameanalytics":{"GAMEKEY":"g","secretKey":"s"},"Facebook":{"appId":"a"},)"
        R"("Admob":{"appId":"x"}})",
        "test");
    EXPECT_EQ(settings.gameAnalytics.gameKey, "g");
    EXPECT_EQ(settings.gameAnalytics.secretKey, "s");
    EXPECT_EQ(settings.facebook.appId, "a");
    EXPECT_EQ(settings.facebook.clientToken, "");
    EXPECT_EQ(settings.document["Admob"]["appId"], "x") << "other sections stay readable";
}

TEST_F(ServiceSettingsTest, TheShippedFileLoadsWithoutSecrets) {
    engine::LogCapture capture;
    const ServiceSettings settings = LoadFrom(std::string(TUMBLIX_SOURCE_DIR) + "/resources");
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(settings.gameAnalytics.gameKey.empty());
    EXPECT_FALSE(settings.facebook.appId.empty());
    EXPECT_TRUE(settings.gameAnalytics.secretKey.empty());
    EXPECT_TRUE(settings.facebook.clientToken.empty());
}

TEST_F(ServiceSettingsTest, EmptySecretsComeFromTheEnvironment) {
    setenv("TUMBLIX_GAMEANALYTICS_SECRET_KEY", "from-env", 1);
    setenv("TUMBLIX_FACEBOOK_CLIENT_TOKEN", "token-env", 1);
    ServiceSettings fromFile =
        ServiceSettings::Parse(R"({"GameAnalytics":{"secretKey":"file"}})", "t");
    // secretKey already holds "file", so "from-env" is ignored; clientToken is empty and takes
    // "token-env".
    fromFile.ApplyEnvironment();
    EXPECT_EQ(fromFile.gameAnalytics.secretKey, "file") << "a value in the file wins";
    EXPECT_EQ(fromFile.facebook.clientToken, "token-env");
}

TEST_F(ServiceSettingsTest, AMissingOrBrokenFileIsLoggedAndGivesEmptySettings) {
    engine::LogCapture capture;
    ServiceSettings missing = LoadFrom(std::string(TUMBLIX_FIXTURES_DIR) + "/no-such-folder");
    EXPECT_TRUE(missing.gameAnalytics.gameKey.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Settings/Services"));
    // Drops the errors of the first load, so that the last check can be met only by the broken
    // file.
    capture.Clear();
    ServiceSettings broken = LoadFrom(std::string(TUMBLIX_FIXTURES_DIR) + "/managers");
    EXPECT_TRUE(broken.facebook.appId.empty());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "ServiceSettings :: Load :: Exception --> "));
}

}  // namespace
