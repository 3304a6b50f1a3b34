// Hostile values under every key the game stores, put straight into the store file: each start
// must run (no crash), say what it found in a log line naming the key, keep an unreadable raw
// value under "<key>.corrupt", and leave a store on which the second start is clean.

#include <gtest/gtest.h>
#include <sqlite3.h>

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
    const char* logged;               // part of the first start's log line about the value
    std::optional<std::string> kept;  // the raw copy under "<key>.corrupt"; none: no copy
    int coins = 100;                  // the coins after the first start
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

class HostileStore : public testing::TestWithParam<HostileCase> {
  protected:
    tumblix::test::ProgramResult Start(const std::string& trace) {
        return RunProgram({kTumblix, "--headless", "--loading-duration", "0", "--exit-after-scene",
                           "GameScene", "--resources", kResources, "--data-dir", dir / "data",
                           "--trace", dir / trace});
    }
    TempDir dir;
};

TEST_P(HostileStore, IsLoggedKeptAndTheSecondStartIsClean) {
    const HostileCase& c = GetParam();
    ASSERT_EQ(Start("fresh.jsonl").status, 0);  // a store as the game makes it
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data/prefs.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("INSERT OR REPLACE INTO prefs VALUES('") + c.key + "', '" +
                            c.type + "', " + c.valueSql + ")";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");

    const auto first = Start("first.jsonl");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find(c.logged), std::string::npos) << first.output;
    const auto stored = Dump(dir / "first.jsonl");
    const std::string copyKey = std::string(c.key) + ".corrupt";
    if (c.kept) {
        ASSERT_TRUE(stored.count(copyKey)) << first.output;
        EXPECT_EQ(stored.at(copyKey), *c.kept);
    } else {
        EXPECT_FALSE(stored.count(copyKey));
    }
    EXPECT_EQ(stored.at("Inventory_Coin"), c.coins);

    const auto second = Start("second.jsonl");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("[warning]"), std::string::npos) << second.output;
    if (c.kept) {
        EXPECT_EQ(Dump(dir / "second.jsonl").at(copyKey), *c.kept) << "kept once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileStore,
    testing::Values(
        HostileCase{"CommonDataBlob", "CommonData", "string", "x'7b2200'", "kept under", "7b2200"},
        HostileCase{"CommonDataNull", "CommonData", "string", "NULL", "kept under", "null"},
        HostileCase{"CommonDataUnknownTag", "CommonData", "json", "'{}'", "kept under", "{}"},
        HostileCase{"CommonDataTruncated", "CommonData", "string", "'{\"sessionCount\":3,\"is'",
                    "CommonData", "{\"sessionCount\":3,\"is"},
        HostileCase{"CommonDataWrongFieldType", "CommonData", "string",
                    "'{\"sessionCount\":\"three\"}'", "sessionCount",
                    "{\"sessionCount\":\"three\"}"},
        HostileCase{"CommonDataAsInteger", "CommonData", "int", "5", "is a number", "5"},
        HostileCase{"LevelDataBlob", "LevelData", "string", "x'00'", "kept under", "00"},
        HostileCase{"LevelDataNotJson", "LevelData", "string", "'level=3'", "LevelData", "level=3"},
        HostileCase{"LevelDataNegativeLevel", "LevelData", "string",
                    "'{\"currentLevel\":-5,\"levelDict\":{}}'", "is below 1", std::nullopt},
        HostileCase{"LevelDataBadMapKey", "LevelData", "string",
                    "'{\"currentLevel\":2,\"levelDict\":{\"one\":{}}}'", "decimal integer key",
                    "{\"currentLevel\":2,\"levelDict\":{\"one\":{}}}"},
        HostileCase{"LevelDataHugePlayCount", "LevelData", "string",
                    "'{\"currentLevel\":2,\"levelDict\":{\"1\":{\"playCount\":9999999999}}}'",
                    "does not fit",
                    "{\"currentLevel\":2,\"levelDict\":{\"1\":{\"playCount\":"
                    "9999999999}}}"},
        // Coins out of range clamp to the item's limit; unreadable coins are kept and read as 0
        // (the grant is not paid twice: the general record shows the install).
        HostileCase{"CoinsAboveTheIntRange", "Inventory_Coin", "int", "9000000000", "out of range",
                    "9000000000", 100000},
        HostileCase{"CoinsBelowTheIntRange", "Inventory_Coin", "int", "-9000000000", "out of range",
                    "-9000000000", 0},
        HostileCase{"CoinsAsText", "Inventory_Coin", "int", "'many'", "kept under", "many", 0},
        HostileCase{"CoinsAsFloatTag", "Inventory_Coin", "float", "2.5", "not an integer", "2.5",
                    0},
        HostileCase{"CoinsAsStringTag", "Inventory_Coin", "string", "'70'", "not an integer", "70",
                    0},
        HostileCase{"CoinsNull", "Inventory_Coin", "int", "NULL", "kept under", "null", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
