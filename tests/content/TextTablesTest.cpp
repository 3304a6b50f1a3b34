// The texts that content code shows before a translation table is loaded, against the shipped
// English table: each key is there, with the same English words, so the label does not change
// when the table arrives (and a key missing from the tables cannot reach the screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/PlayLoopTexts.h"
#include "content/SocialTexts.h"
#include "engine/json/Records.h"
#include "game/localization/Translation.h"
#include "game/puzzle/LevelCompletedPopUp.h"

namespace tumblix::test {
namespace {

std::map<std::string, std::string> EnglishTable() {
    const std::filesystem::path path = std::filesystem::path(TUMBLIX_SOURCE_DIR) / "resources" /
                                       "Localization" / "Translation-English.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Translation table;
    engine::json::ParseInto(text.str(), table,
                            {.keys = engine::json::KeyMatch::IgnoreCase, .source = path.string()});
    std::map<std::string, std::string> texts;
    for (const KeyValue& entry : table.KeyList) texts.emplace(entry.Key, entry.Value);
    return texts;
}

TEST(ContentTexts, EveryBuiltInEnglishTextIsTheEnglishTablesText) {
    std::vector<std::pair<std::string, std::string>> texts = SocialTexts::Entries();
    for (const PlayLoopTexts::Entry& entry : PlayLoopTexts::kEntries)
        texts.emplace_back(entry.key, entry.english);
    texts.emplace_back(LevelCompletedPopUp::kMaxLevelMessageKey,
                       LevelCompletedPopUp::kMaxLevelMessage);
    ASSERT_FALSE(texts.empty());

    const std::map<std::string, std::string> english = EnglishTable();
    for (const auto& [key, text] : texts) {
        const auto found = english.find(key);
        ASSERT_NE(found, english.end()) << key << " is not in the English table";
        EXPECT_EQ(found->second, text) << key;
    }
}

TEST(ContentTexts, TheShareMessageStaysInOneLanguage) {
    // It is posted to other people, whatever the sharer's language.
    EXPECT_EQ(SocialTexts::Get("social.shareMessage"),
              "I am sorting emoji balls in Tumblix. Can you beat my levels?");
}

}  // namespace
}  // namespace tumblix::test
