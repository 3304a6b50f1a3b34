// Hostile values under every key the game stores, put straight into the store file of a player
// who has made progress (level 3, coins of the first-install grant, ads removed). Each start
// must run (no crash), say what it found in a log line naming the key (at most one error line),
// keep an unreadable raw value under "<key>.corrupt" (once), put readable values back under the
// key, keep the rest of the player's data, and leave a store on which the second start is clean.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

namespace {

using nlohmann::json;
using tumblix::test::RunProgram;
using tumblix::test::TempDir;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";
// The shipped resources: a clean start on them logs no warning and no error.
const std::string kResources = std::string(TUMBLIX_SOURCE_DIR) + "/resources";

struct HostileCase {
    const char* name;
    const char* key;
    const char* type;                 // the stored type tag
    const char* valueSql;             // the stored value as an SQL literal
    const char* logged;               // part of the first start's log lines about the value
    std::optional<std::string> kept;  // the raw copy under "<key>.corrupt"; none: no copy
    int coins = 100;                  // the coins after the first start
    bool adsRemoved = true;           // whether the paid ads removal survives
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

std::map<std::string, json> Dump(const std::string& tracePath) {
    std::map<std::string, json> values;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        const json j = json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("type", "") == "prefs") values[j["key"]] = j["value"];
    }
    return values;
}

std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs SQL on the store file of a data folder.
void Exec(const std::string& dataDir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

tumblix::test::ProgramResult Start(const std::string& dataDir, const std::string& trace) {
    // Two seconds of the game scene: the balls fly in and the tweens read the motion switch.
    return RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--frames", "120",
                       "--resources", kResources, "--data-dir", dataDir, "--trace", trace});
}

class HostileStore : public testing::TestWithParam<HostileCase> {
  protected:
    // The player's store, made once: a fresh install's first start, then progress to level 3
    // and a paid ads removal.
    static void SetUpTestSuite() {
        base_ = new TempDir();
        const std::string data = *base_ / "data";
        const auto fresh = Start(data, *base_ / "fresh.jsonl");
        ASSERT_EQ(fresh.status, 0) << fresh.output;
        Exec(data,
             "UPDATE prefs SET value = json_set(value, '$.isAdsRemoved', json('true')) "
             "WHERE key = 'CommonData';"
             "INSERT OR REPLACE INTO prefs VALUES('LevelData', 'string', "
             "'{\"currentLevel\":3,\"levelDict\":{\"1\":{\"playCount\":1,\"starCount\":3},"
             "\"2\":{\"playCount\":1,\"starCount\":2}}}')");
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(base_, nullptr);
        std::filesystem::copy(*base_ / "data", dir / "data",
                              std::filesystem::copy_options::recursive);
    }

    static TempDir* base_;
    TempDir dir;
};

TempDir* HostileStore::base_ = nullptr;

TEST_P(HostileStore, IsLoggedKeptReplacedAndTheSecondStartIsClean) {
    const HostileCase& c = GetParam();
    Exec(dir / "data", std::string("INSERT OR REPLACE INTO prefs VALUES('") + c.key + "', '" +
                           c.type + "', " + c.valueSql + ")");

    const auto first = Start(dir / "data", dir / "first.jsonl");
    ASSERT_EQ(first.status, 0) << first.output;
    // One clear line: the key named in a warning or an error, and never two errors about it.
    int named = 0, errors = 0;
    for (const std::string& line : Lines(first.output)) {
        const bool problem = Contains(line, "[error]") || Contains(line, "[warning]");
        if (!problem || !Contains(line, c.key)) continue;
        ++named;
        if (Contains(line, "[error]")) ++errors;
    }
    EXPECT_GE(named, 1) << first.output;
    EXPECT_LE(errors, 1) << first.output;
    EXPECT_TRUE(Contains(first.output, c.logged)) << first.output;

    const auto stored = Dump(dir / "first.jsonl");
    const std::string copyKey = std::string(c.key) + ".corrupt";
    if (c.kept) {
        ASSERT_TRUE(stored.count(copyKey)) << first.output;
        EXPECT_EQ(stored.at(copyKey), *c.kept);
        // The key holds a readable value again (or none: the owner's default applies).
        if (stored.count(c.key)) {
            EXPECT_NE(stored.at(c.key), *c.kept);
        }
    } else {
        EXPECT_FALSE(stored.count(copyKey));
    }
    // The rest of the player's data is kept.
    EXPECT_EQ(stored.at("Inventory_Coin"), c.coins);
    if (std::string(c.key) != "LevelData") {
        const json level = json::parse(stored.at("LevelData").get<std::string>());
        EXPECT_EQ(level["currentLevel"], 3);
        EXPECT_EQ(level["levelDict"]["1"]["starCount"], 3);
    }
    const json common = json::parse(stored.at("CommonData").get<std::string>());
    EXPECT_EQ(common["isAdsRemoved"], c.adsRemoved);
    EXPECT_EQ(common["isFirstInstall"], true) << "the grant is paid once";

    const auto second = Start(dir / "data", dir / "second.jsonl");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(Contains(second.output, "[error]")) << second.output;
    EXPECT_FALSE(Contains(second.output, "[warning]")) << second.output;
    const auto again = Dump(dir / "second.jsonl");
    if (c.kept) {
        EXPECT_EQ(again.at(copyKey), *c.kept) << "kept once";
    }
    EXPECT_EQ(again.count(copyKey + ".2"), stored.count(copyKey + ".2")) << "not kept again";
    EXPECT_EQ(again.at("Inventory_Coin"), c.coins);
}

// Rows per key: each kind of hostile value that key can meet. Record keys (JSON text): a blob,
// SQL NULL, a number, truncated JSON, not an object, a field of the wrong type, a huge number,
// a null list field; switches and counters: text, a number out of range, another type.
const HostileCase kCases[] = {
    // The general-state record. A bad field costs only itself: the ads removal stays.
    {"CommonDataBlob", "CommonData", "string", "x'7b2200'", "kept under", "7b2200", 100, false},
    {"CommonDataSqlNull", "CommonData", "string", "NULL", "kept under", "null", 100, false},
    {"CommonDataUnknownTag", "CommonData", "json", "'{}'", "kept under", "{}", 100, false},
    {"CommonDataTruncated", "CommonData", "string", "'{\"sessionCount\":3,\"is'", "CommonData",
     "{\"sessionCount\":3,\"is", 100, false},
    {"CommonDataWrongFieldType", "CommonData", "string",
     "'{\"sessionCount\":\"three\",\"isAdsRemoved\":true}'", "sessionCount",
     "{\"sessionCount\":\"three\",\"isAdsRemoved\":true}"},
    {"CommonDataAsInteger", "CommonData", "int", "5", "is a number", "5", 100, false},
    {"CommonDataNotAnObject", "CommonData", "string", "'[1,2]'", "CommonData", "[1,2]", 100, false},
    {"CommonDataHugeNumber", "CommonData", "string",
     "'{\"sessionCount\":99999999999,\"isAdsRemoved\":true,\"isFirstInstall\":true}'",
     "does not fit",
     "{\"sessionCount\":99999999999,\"isAdsRemoved\":true,\"isFirstInstall\":true}"},
    {"CommonDataNullList", "CommonData", "string",
     "'{\"isAdsRemoved\":true,\"isFirstInstall\":true,\"tutorialInfoList\":null}'",
     "tutorialInfoList",
     "{\"isAdsRemoved\":true,\"isFirstInstall\":true,\"tutorialInfoList\":null}"},
    // Defaults without a copy, and no second grant beside the coins of the first.
    {"CommonDataNullText", "CommonData", "string", "'null'", "earlier install", std::nullopt, 100,
     false},
    {"CommonDataEmpty", "CommonData", "string", "''", "earlier install", std::nullopt, 100, false},
    {"CommonDataWithoutTheInstallFlag", "CommonData", "string", "'{\"isAdsRemoved\":true}'",
     "earlier install", std::nullopt},

    // Level progress.
    {"LevelDataBlob", "LevelData", "string", "x'00'", "kept under", "00"},
    {"LevelDataNotJson", "LevelData", "string", "'level=3'", "LevelData", "level=3"},
    {"LevelDataAsInteger", "LevelData", "int", "3", "is a number", "3"},
    {"LevelDataNegativeLevel", "LevelData", "string", "'{\"currentLevel\":-5,\"levelDict\":{}}'",
     "is below 1", std::nullopt},
    {"LevelDataBadMapKey", "LevelData", "string",
     "'{\"currentLevel\":2,\"levelDict\":{\"one\":{}}}'", "decimal integer key",
     "{\"currentLevel\":2,\"levelDict\":{\"one\":{}}}"},
    {"LevelDataHugePlayCount", "LevelData", "string",
     "'{\"currentLevel\":2,\"levelDict\":{\"1\":{\"playCount\":9999999999}}}'", "does not fit",
     "{\"currentLevel\":2,\"levelDict\":{\"1\":{\"playCount\":9999999999}}}"},
    {"LevelDataNullList", "LevelData", "string", "'{\"currentLevel\":3,\"levelDict\":null}'",
     "levelDict", "{\"currentLevel\":3,\"levelDict\":null}"},

    // The bonus meter.
    {"BonusDataTruncated", "BonusData", "string", "'{\"bonusId\":1,\"bonus'", "BonusData",
     "{\"bonusId\":1,\"bonus"},
    {"BonusDataAsInteger", "BonusData", "int", "7", "is a number", "7"},
    {"BonusDataWrongFieldType", "BonusData", "string", "'{\"bonusId\":\"one\",\"bonusPoint\":3}'",
     "bonusId", "{\"bonusId\":\"one\",\"bonusPoint\":3}"},
    {"BonusDataHugePoints", "BonusData", "string", "'{\"bonusId\":1,\"bonusPoint\":99999999999}'",
     "does not fit", "{\"bonusId\":1,\"bonusPoint\":99999999999}"},
    {"BonusDataPointsAtTheIntLimit", "BonusData", "string",
     "'{\"bonusId\":2147483647,\"bonusPoint\":2147483647,\"bonusDict\":{\"2147483647\":true}}'",
     "out of bounds", std::nullopt},
    {"BonusDataNullList", "BonusData", "string", "'{\"bonusId\":2,\"bonusDict\":null}'",
     "bonusDict", "{\"bonusId\":2,\"bonusDict\":null}"},
    {"BonusDataBadMapKey", "BonusData", "string", "'{\"bonusId\":2,\"bonusDict\":{\"x\":true}}'",
     "decimal integer key", "{\"bonusId\":2,\"bonusDict\":{\"x\":true}}"},

    // The daily puzzle's record: a broken entry costs only itself.
    {"DailyTruncated", "DailyPuzzleData", "string", "'{\"days\":{\"3\":'", "DailyPuzzleData",
     "{\"days\":{\"3\":"},
    {"DailyAsInteger", "DailyPuzzleData", "int", "9", "is a number", "9"},
    {"DailyBadMapKey", "DailyPuzzleData", "string", "'{\"days\":{\"today\":{\"stars\":3}}}'",
     "decimal integer key", "{\"days\":{\"today\":{\"stars\":3}}}"},
    {"DailyStarsOutOfBounds", "DailyPuzzleData", "string",
     "'{\"days\":{\"5\":{\"stars\":9,\"tubes\":6},\"6\":{\"stars\":2,\"tubes\":6}}}'",
     "days[5] has 9 stars", std::nullopt},

    // Coins out of range clamp to the item's limit; unreadable coins are kept and read as 0
    // (the grant is not paid twice: the general record shows the install).
    {"CoinsAboveTheIntRange", "Inventory_Coin", "int", "9000000000", "out of range", "9000000000",
     100000},
    {"CoinsBelowTheIntRange", "Inventory_Coin", "int", "-9000000000", "out of range", "-9000000000",
     0},
    {"CoinsAsText", "Inventory_Coin", "int", "'many'", "kept under", "many", 0},
    {"CoinsAsFloatTag", "Inventory_Coin", "float", "2.5", "not an integer", "2.5", 0},
    {"CoinsAsStringTag", "Inventory_Coin", "string", "'70'", "not an integer", "70", 0},
    {"CoinsNull", "Inventory_Coin", "int", "NULL", "kept under", "null", 0},

    // Achievement progress.
    {"AchievementsTruncated", "AchievementData", "string", "'[{\"taskId\":1,'", "AchievementData",
     "[{\"taskId\":1,"},
    {"AchievementsNotAList", "AchievementData", "string", "'{}'", "AchievementData", "{}"},
    {"AchievementsAsInteger", "AchievementData", "int", "4", "is a number", "4"},
    {"AchievementsWrongFieldType", "AchievementData", "string", "'[{\"taskId\":\"one\"}]'",
     "taskId", "[{\"taskId\":\"one\"}]"},
    {"AchievementsHugeValue", "AchievementData", "string",
     "'[{\"taskId\":1,\"currentValue\":99999999999}]'", "does not fit",
     "[{\"taskId\":1,\"currentValue\":99999999999}]"},
    {"AchievementsNullElement", "AchievementData", "string", "'[null]'", "AchievementData",
     "[null]"},

    // The language chosen in the settings.
    {"LanguageAsInteger", "SelectedLanguage", "int", "5", "is a number", "5"},
    {"LanguageNoName", "SelectedLanguage", "string", "'Klingon'", "not a language name", "Klingon"},
    {"LanguageEmpty", "SelectedLanguage", "string", "''", "not a language name", ""},
    {"LanguageBlob", "SelectedLanguage", "string", "x'ff00'", "kept under", "ff00"},

    // The ids of the scheduled reminders.
    {"RemindersTruncated", "NotificationList", "string", "'[1,2'", "NotificationList", "[1,2"},
    {"RemindersNotAList", "NotificationList", "string", "'{\"broken\":1}'", "NotificationList",
     "{\"broken\":1}"},
    {"RemindersHugeId", "NotificationList", "string", "'[99999999999]'", "does not fit",
     "[99999999999]"},
    {"RemindersNull", "NotificationList", "string", "'null'", "NotificationList", "null"},
    {"RemindersAsInteger", "NotificationList", "int", "3", "NotificationList", "3"},

    // The player's identity.
    {"PlayerNameAsInteger", "PlayerName", "int", "12", "is a number", "12"},
    {"PlayerNameAsFloat", "PlayerName", "float", "1.5", "is a number", "1.5"},
    {"PlayerNameBlob", "PlayerName", "string", "x'00ff'", "kept under", "00ff"},
    {"PlayerIdNotOurs", "PlayFabId", "string", "'../../etc'", "not one of ours", "../../etc"},
    {"PlayerIdAsInteger", "PlayFabId", "int", "77", "is a number", "77"},
    {"PlayerIdBlob", "PlayFabId", "string", "x'01'", "kept under", "01"},

    // Switches: anything but 0 or 1 is damage, read as the switch's default.
    {"MusicAsText", "MusicEnabled", "int", "'yes'", "kept under", "yes"},
    {"MusicOutOfRange", "MusicEnabled", "int", "7", "outside 0..1", "7"},
    {"MusicAboveTheIntRange", "MusicEnabled", "int", "9000000000", "out of range", "9000000000"},
    {"MusicAsString", "MusicEnabled", "string", "'1'", "not an integer", "1"},
    {"MotionAsText", "ReduceMotion", "int", "'calm'", "kept under", "calm"},
    {"MotionOutOfRange", "ReduceMotion", "int", "-4", "outside 0..1", "-4"},
    {"MotionAsFloat", "ReduceMotion", "float", "0.5", "not an integer", "0.5"},
    {"RecordingOutOfRange", "RecordTouches", "int", "7", "outside 0..1", "7"},
    {"RecordingAsString", "RecordTouches", "string", "'on'", "not an integer", "on"},
    {"RecordingBlob", "RecordTouches", "int", "x'01'", "kept under", "01"},

    // The stored attempt.
    {"ResumeTruncated", "ResumeBoard", "string", "'{\"levelId\":3,\"tubes\":[[1,'", "ResumeBoard",
     "{\"levelId\":3,\"tubes\":[[1,"},
    {"ResumeAsInteger", "ResumeBoard", "int", "3", "is a number", "3"},
    {"ResumeWrongFieldType", "ResumeBoard", "string", "'{\"levelId\":\"three\"}'", "levelId",
     "{\"levelId\":\"three\"}"},
    {"ResumeNullList", "ResumeBoard", "string", "'{\"levelId\":3,\"tubes\":null}'", "tubes",
     "{\"levelId\":3,\"tubes\":null}"},
    {"ResumeHugeMoveCount", "ResumeBoard", "string", "'{\"levelId\":3,\"moveCount\":99999999999}'",
     "does not fit", "{\"levelId\":3,\"moveCount\":99999999999}"},

    // The play time of the house ads' frequency cap.
    {"PlaySecondsAsText", "HouseAdsPlaySeconds", "float", "'long'", "kept under", "long"},
    {"PlaySecondsNegative", "HouseAdsPlaySeconds", "float", "-5.0", "out of range", "-5"},
    {"PlaySecondsHuge", "HouseAdsPlaySeconds", "float", "1e30", "out of range", "1e+30"},
    {"PlaySecondsAsString", "HouseAdsPlaySeconds", "string", "'12'", "not a number", "12"},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileStore, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
