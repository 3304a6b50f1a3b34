/*
 * Runs PrefsGuard::Apply over a table of cases and compares the map it returns with the one
 * expected. Apply takes the stored values, the values about to be saved and the guards, and adds a
 * line to the caller's vector for a record it kept. One guard, on the currentLevel number inside
 * the LevelData text, serves both tests. The table checks the returned map and the number of
 * lines, and the second test checks the exact wording of one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsGuard.h"

namespace {

using engine::PrefsGuard;
using engine::PrefsValue;

// A guard pairs a key with the number to look up inside that key's JSON text. Inventory_Coin has
// no guard here, which is why its value may drop from 500 to 20.
const std::vector<PrefsGuard> kGuards{{"LevelData", "currentLevel"}};

PrefsValue Level(int level) {
    return std::string(R"({"currentLevel":)") + std::to_string(level) + R"(,"levelDict":{}})";
}

// As the game keeps a long history: spaces after the current level and before the map's end.
PrefsValue PaddedLevel(int level) {
    // Level 5 gives the digit 5, six spaces and then the comma, so a reader that expects the comma
    // straight after the number would miss it.
    return std::string(R"({"currentLevel":)") + std::to_string(level) +
           R"(      ,"levelDict":{"1":{"playCount":1}    }})";
}

struct Row {
    const char* name;
    PrefsGuard::Values stored;
    PrefsGuard::Values next;
    PrefsGuard::Values written;
    // Counts guarded records that were kept against the incoming values; a row with a single guard
    // gives 0 or 1.
    int keptLines;
};

TEST(PrefsGuardTest, ASaveNeverLowersTheGuardedProgressAndWritesEverythingElse) {
    const Row rows[] = {
        {"higher progress is written",
         {{"LevelData", Level(3)}},
         {{"LevelData", Level(4)}},
         {{"LevelData", Level(4)}},
         0},
        {"the same progress is written",
         {{"LevelData", Level(3)}},
         {{"LevelData", Level(3)}, {"Inventory_Coin", 120}},
         {{"LevelData", Level(3)}, {"Inventory_Coin", 120}},
         0},
        {"lower progress keeps the stored record, the coins still change",
         {{"LevelData", Level(5)}, {"Inventory_Coin", 100}},
         {{"LevelData", Level(2)}, {"Inventory_Coin", 140}},
         {{"LevelData", Level(5)}, {"Inventory_Coin", 140}},
         1},
        {"a record that would vanish is kept",
         {{"LevelData", Level(5)}},
         {},
         {{"LevelData", Level(5)}},
         1},
        {"a record without the number is kept",
         {{"LevelData", Level(5)}},
         {{"LevelData", std::string("{}")}},
         {{"LevelData", Level(5)}},
         1},
        {"lower progress beside spaced stored text keeps the stored record",
         {{"LevelData", PaddedLevel(5)}},
         {{"LevelData", PaddedLevel(4)}},
         {{"LevelData", PaddedLevel(5)}},
         1},
        {"higher spaced progress is written",
         {{"LevelData", Level(5)}},
         {{"LevelData", PaddedLevel(6)}},
         {{"LevelData", PaddedLevel(6)}},
         0},
        {"nothing stored guards nothing",
         {},
         {{"LevelData", Level(1)}},
         {{"LevelData", Level(1)}},
         0},
        {"an unreadable stored record guards nothing",
         {{"LevelData", std::string("{broken")}},
         {{"LevelData", Level(1)}},
         {{"LevelData", Level(1)}},
         0},
        {"a stored number that is no record guards nothing",
         {{"LevelData", 7}},
         {{"LevelData", Level(1)}},
         {{"LevelData", Level(1)}},
         0},
        {"unguarded keys may go down",
         {{"Inventory_Coin", 500}},
         {{"Inventory_Coin", 20}},
         {{"Inventory_Coin", 20}},
         0},
    };
    for (const Row& row : rows) {
        // Fresh for each row, because a vector shared between rows would carry earlier lines into
        // the count.
        std::vector<std::string> kept;
        EXPECT_EQ(PrefsGuard::Apply(row.stored, row.next, kGuards, &kept), row.written) << row.name;
        EXPECT_EQ(static_cast<int>(kept.size()), row.keptLines) << row.name;
    }
}

TEST(PrefsGuardTest, TheKeptLineNamesTheFieldAndBothNumbers) {
    std::vector<std::string> kept;
    PrefsGuard::Apply({{"LevelData", Level(5)}}, {{"LevelData", Level(2)}}, kGuards, &kept);
    ASSERT_EQ(kept.size(), 1u);
    // The JSON holds the whole numbers 5 and 2, yet the line prints them with one decimal; the
    // order is stored number first, refused number second.
    EXPECT_EQ(kept[0], "LevelData.currentLevel 5.0 -> 2.0");
}

}  // namespace
