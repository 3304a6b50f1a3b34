// Every shipped translation table against the English one: the same keys, no others, and the
// same "[[name]]" parameters in each text. The tables are read from resources/, so a key added
// to the English table is checked in every language at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Records.h"
#include "game/localization/Language.h"
#include "game/localization/Translation.h"

namespace tumblix::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(TUMBLIX_SOURCE_DIR) / "resources" / "Localization";

// A file that cannot be opened gives an empty string rather than an error, so callers learn of a
// missing file only from what the parser makes of empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests walk the KeyList this fills instead of looking texts up by key, so a repeated key is
// still there to be found.
Translation ReadTable(const std::string& language) {
    const fs::path path = kFolder / ("Translation-" + language + ".json");
    Translation table;
    engine::json::ParseInto(ReadFile(path), table,
                            {.keys = engine::json::KeyMatch::IgnoreCase, .source = path.string()});
    return table;
}

// A multiset leaves the order free, since a translation may move its parameters, but keeps the
// counts: "[[a]] [[b]]" matches "[[b]] [[a]]", while "[[a]] [[a]]" does not match "[[a]]".
std::multiset<std::string> Parameters(const std::string& text) {
    const auto names = Translation::ParameterNames(text);
    return {names.begin(), names.end()};
}

std::vector<Language> Languages() {
    return engine::json::Parse<std::vector<Language>>(ReadFile(kFolder / "Languages.json"),
                                                      {.keys = engine::json::KeyMatch::IgnoreCase});
}

TEST(TranslationTables, EveryListedLanguageHasATableMatchingTheEnglishOne) {
    const Translation english = ReadTable("English");
    std::map<std::string, std::string> englishTexts;
    for (const KeyValue& entry : english.KeyList) {
        // emplace keeps the first text of a repeated key and returns false, so the repeat fails
        // here and the languages are compared with the first text.
        EXPECT_TRUE(englishTexts.emplace(entry.Key, entry.Value).second)
            << "English repeats " << entry.Key;
    }
    // With no English texts the missing-key loop below would have nothing to check and would pass.
    ASSERT_FALSE(englishTexts.empty());

    const std::vector<Language> languages = Languages();
    ASSERT_GE(languages.size(), 12u);
    for (const Language& language : languages) {
        SCOPED_TRACE(language.Name);
        EXPECT_TRUE(language.IsActive);
        // An ASSERT leaves the whole test, so the languages after a missing table are not checked
        // in that run.
        ASSERT_TRUE(fs::exists(kFolder / ("Translation-" + language.Name + ".json")));
        const Translation table = ReadTable(language.Name);
        std::set<std::string> seen;
        for (const KeyValue& entry : table.KeyList) {
            EXPECT_TRUE(seen.insert(entry.Key).second) << "repeats " << entry.Key;
            // Hides the outer table of the same name: here it is an iterator into englishTexts.
            const auto english = englishTexts.find(entry.Key);
            if (english == englishTexts.end()) {
                ADD_FAILURE() << "key " << entry.Key << " is not in the English table";
                // Without an English text there are no parameters to compare with.
                continue;
            }
            EXPECT_FALSE(entry.Value.empty()) << entry.Key << " is empty";
            EXPECT_EQ(Parameters(entry.Value), Parameters(english->second))
                << entry.Key << ": \"" << entry.Value << "\"";
        }
        for (const auto& [key, text] : englishTexts)
            EXPECT_TRUE(seen.count(key)) << "missing key " << key;
    }
}

// Checks the other direction: the test above goes from the list to the files, this one from the
// files to the list.
TEST(TranslationTables, EveryTableFileIsListed) {
    std::set<std::string> listed;
    for (const Language& language : Languages()) listed.insert(language.Name);
    for (const auto& file : fs::directory_iterator(kFolder)) {
        // For "Translation-German.json" the stem is "Translation-German". The prefix has 12
        // characters, so substr(12) leaves "German"; a changed prefix needs a changed number.
        const std::string name = file.path().stem().string();
        if (name.rfind("Translation-", 0) != 0) continue;
        EXPECT_TRUE(listed.count(name.substr(12))) << file.path() << " has no entry in Languages";
    }
}

}  // namespace
}  // namespace tumblix::test
