/*
 * Checks the preferences store that keeps all its values as one JSON document under a single key
 * of a storage area, here an in-memory fake. A store reads the document when it is constructed,
 * collects changes in memory and writes the document back as a whole on Save or when it is
 * destroyed. The tests inspect the result by opening another store on the same area, which is
 * allowed while the first is open, or by looking at the fake's items directly. The fake can refuse
 * writes, which drives the failure cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/StorageAreaPrefs.h"

namespace {

using engine::LogLevel;
using engine::PrefsValue;
using engine::StorageAreaPrefs;

// A storage area in memory that can refuse writes (a full browser storage) and counts them.
class FakeArea : public engine::StorageArea {
  public:
    // std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> items;
    // Affects Set alone; reading and removing keep working, as with a storage that is full.
    bool refuse = false;
    // Counts accepted writes; a refused one returns before the increment.
    int sets = 0;

    std::optional<std::string> Get(std::string_view key) const override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool Set(std::string_view key, std::string_view value, std::string& error) override {
        if (refuse) {
            error = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        ++sets;
        items[std::string(key)] = std::string(value);
        return true;
    }
    void Remove(std::string_view key) override {
        auto it = items.find(key);
        if (it != items.end()) items.erase(it);
    }
    std::string Describe() const override { return "the test area"; }
};

// The one entry that holds the whole document. Names of documents kept aside start with it too.
constexpr const char* kKey = "tumblix.prefs";

class StorageAreaPrefsTest : public testing::Test {
  protected:
    // Shared with the stores under test and held by the fixture, so the items outlive each store
    // and the next one can read them.
    std::shared_ptr<FakeArea> area = std::make_shared<FakeArea>();
    engine::LogCapture log;
};

TEST_F(StorageAreaPrefsTest, EveryValueReadsBackExactlyAfterASave) {
    // The rows aim at the JSON round trip: quotes, a newline and nested JSON need escaping, and
    // the floats must survive being written as text. 1e-38f is below the smallest normal float and
    // 3.4e38f is just under the largest.
    const std::vector<std::pair<std::string, PrefsValue>> rows = {
        {"empty string", std::string()},
        {"text with quotes and a newline", std::string("say \"hi\"\nthen {go}")},
        {"emoji text", std::string("\xF0\x9F\x8D\x84 mushroom")},
        {"json text", std::string(R"({"currentLevel":2,"levelDict":{"1":{"a":1}}})")},
        {"zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"a tenth", 0.1f},
        {"negative float", -1234.5678f},
        {"tiny float", 1e-38f},
        {"huge float", 3.4e38f},
    };
    {
        StorageAreaPrefs prefs(area, kKey);
        for (const auto& [key, value] : rows) prefs.Set(key, value);
        ASSERT_TRUE(prefs.Save());
    }
    StorageAreaPrefs reread(area, kKey);
    for (const auto& [key, value] : rows) {
        SCOPED_TRACE(key);
        const PrefsValue* found = reread.Find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, value);  // same type, same bits
    }
    EXPECT_EQ(reread.Keys().size(), rows.size());
}

TEST_F(StorageAreaPrefsTest, ReadsTheStoredDocumentFormat) {
    // The page's tests and any stored copy rely on this form.
    area->items[kKey] =
        R"({"version":1,"values":{"LevelData":{"s":"{\"currentLevel\":90}"},"n":{"i":3},"x":{"f":0.5}}})";
    StorageAreaPrefs prefs(area, kKey);
    // The value is itself JSON text, escaped once more inside the document. Reading undoes that
    // one level and hands it back as a string, not as parsed JSON.
    EXPECT_EQ(*prefs.Find("LevelData"), PrefsValue(std::string(R"({"currentLevel":90})")));
    EXPECT_EQ(*prefs.Find("n"), PrefsValue(3));
    EXPECT_EQ(*prefs.Find("x"), PrefsValue(0.5f));
    EXPECT_TRUE(prefs.movedAside().empty());
}

TEST_F(StorageAreaPrefsTest, ASaveWritesTheWholeStoreOnceAndOnlyWhenSomethingChanged) {
    StorageAreaPrefs prefs(area, kKey);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(area->sets, 0) << "nothing to save";
    prefs.Set("a", 1);
    prefs.Set("b", std::string("two"));
    // Deleting an absent key must not fail or disturb the two real changes.
    prefs.Delete("never there");
    EXPECT_FALSE(area->Get(kKey)) << "nothing reaches the area before Save";
    EXPECT_TRUE(prefs.Save());
    // Two changed keys, one write: the document goes out as a whole.
    EXPECT_EQ(area->sets, 1);
    prefs.Set("a", 1);  // the same value again
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(area->sets, 1);

    prefs.Delete("a");
    EXPECT_TRUE(prefs.Save());
    StorageAreaPrefs afterDelete(area, kKey);
    EXPECT_EQ(afterDelete.Keys(), std::vector<std::string>{"b"});
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Save());
    StorageAreaPrefs afterClear(area, kKey);
    EXPECT_TRUE(afterClear.Keys().empty());
}

TEST_F(StorageAreaPrefsTest, ARefusedSaveFailsLogsAndKeepsTheChangesForTheNextSave) {
    StorageAreaPrefs prefs(area, kKey);
    prefs.Set("coins", 100);
    ASSERT_TRUE(prefs.Save());
    prefs.Set("coins", 150);
    area->refuse = true;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.HasPendingChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QuotaExceededError"));
    // A temporary store reads what the area holds now. It opens although writes are still refused,
    // because reading a sound document needs none.
    EXPECT_EQ(*StorageAreaPrefs(area, kKey).Find("coins"), PrefsValue(100)) << "old save intact";

    area->refuse = false;
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(*StorageAreaPrefs(area, kKey).Find("coins"), PrefsValue(150));
}

TEST_F(StorageAreaPrefsTest, PendingChangesAreSavedWhenTheStoreCloses) {
    {
        StorageAreaPrefs prefs(area, kKey);
        prefs.Set("k", std::string("v"));
    }
    EXPECT_EQ(*StorageAreaPrefs(area, kKey).Find("k"), PrefsValue(std::string("v")));
}

struct Unreadable {
    const char* name;
    const char* text;
    const char* problem;  // part of the logged reason
};

TEST_F(StorageAreaPrefsTest, AnUnreadableStoreIsKeptAsideAndAFreshOneStarts) {
    // One bad value condemns the whole document here, unlike in the SQLite store, which keeps the
    // other rows. 4294967296 is 2^32 and would become 0 if cut to 32 bits, so it has to be
    // rejected by range.
    const std::vector<Unreadable> rows = {
        {"cut short", R"({"version":1,"values":{"a":{"i":1)", "not JSON"},
        {"not an object", R"([1,2,3])", "no version"},
        {"no version", R"({"values":{}})", "no version"},
        {"later version", R"({"version":2,"values":{}})", "unknown version 2"},
        {"values not an object", R"({"version":1,"values":[]})", "no values object"},
        {"untyped value", R"({"version":1,"values":{"a":5}})", "value of 'a'"},
        {"two types", R"({"version":1,"values":{"a":{"i":1,"s":"x"}}})", "value of 'a'"},
        {"int out of range", R"({"version":1,"values":{"a":{"i":4294967296}}})", "value of 'a'"},
        {"string tag on a number", R"({"version":1,"values":{"a":{"s":5}}})", "value of 'a'"},
    };
    const std::regex asideName(std::string(kKey) + R"(\.broken-\d{8}-\d{6})");
    for (const Unreadable& row : rows) {
        SCOPED_TRACE(row.name);
        // Also removes the copy kept aside by the previous row. Rows run within the same second,
        // and a name already taken would get a different form that asideName does not match.
        area->items.clear();
        log.Clear();
        area->items[kKey] = row.text;

        StorageAreaPrefs prefs(area, kKey);
        EXPECT_TRUE(prefs.Keys().empty());
        ASSERT_TRUE(std::regex_match(prefs.movedAside(), asideName)) << prefs.movedAside();
        EXPECT_EQ(area->Get(prefs.movedAside()), std::optional<std::string>(row.text))
            << "the broken text is kept as it was";
        EXPECT_FALSE(area->Get(kKey)) << "the broken document is not read again";
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.problem));
        EXPECT_TRUE(log.Contains(LogLevel::Error, prefs.movedAside()));
        // The closing quote matters: the name kept aside begins with the same key, so without it
        // that name alone would satisfy the check.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + kKey + "'"));

        prefs.Set("fresh", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(*StorageAreaPrefs(area, kKey).Find("fresh"), PrefsValue(1));
    }
}

TEST_F(StorageAreaPrefsTest, ASecondBrokenStoreInTheSameSecondGetsItsOwnName) {
    area->items[kKey] = "first";
    // Copies the name into a string, since the temporary store is gone at the end of the
    // statement. The broken text has left kKey by then, which frees it for the second one.
    std::string first = StorageAreaPrefs(area, kKey).movedAside();
    area->items[kKey] = "second";
    std::string second = StorageAreaPrefs(area, kKey).movedAside();
    EXPECT_NE(first, second);
    EXPECT_EQ(area->Get(first), std::optional<std::string>("first"));
    EXPECT_EQ(area->Get(second), std::optional<std::string>("second"));
}

TEST_F(StorageAreaPrefsTest, ABrokenStoreThatCannotBeKeptAsideStopsTheStart) {
    area->items[kKey] = "{broken";
    // Makes writing the copy fail, so the constructor has to throw instead of starting empty.
    area->refuse = true;
    try {
        StorageAreaPrefs prefs(area, kKey);
        FAIL() << "expected PrefsError";
    } catch (const engine::PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be kept aside"), std::string::npos)
            << e.what();
    }
    // The original may be removed only after its copy has been written; here the copy failed, so
    // the text must still be under its own key.
    EXPECT_EQ(area->Get(kKey), std::optional<std::string>("{broken")) << "nothing is lost";
}

}  // namespace
