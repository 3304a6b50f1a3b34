/*
 * Checks how a translation table fills [[name]] placeholders, how placeholder names are found in a
 * text, and what missing or repeated keys give. The fill cases go through a table built in memory
 * and looked up by key, while the scan tests call the static ParameterNames directly. One of those
 * compares the scan with a regular expression on random texts, another feeds it very long ones.
 * The duplicate-key test needs the engine fixture, because it reads the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/localization/Translation.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// LoadDict takes no argument and works on the table itself, so KeyList has to be filled before it
// is called.
Translation Table(std::vector<KeyValue> entries) {
    Translation table;
    table.KeyList = std::move(entries);
    table.LoadDict();
    return table;
}

struct FillCase {
    const char* name;
    const char* text;
    // A flat list of names and values in turn: {"level", "3", "total", "10"} sets two
    // placeholders. An odd last entry is a name without a value, and its placeholder is replaced
    // by nothing.
    std::vector<std::string> parameters;
    const char* expected;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, Fills) {
    Translation table = Table({{"k", GetParam().text}});
    EXPECT_EQ(table.GetLocalizedString("k", GetParam().parameters), GetParam().expected);
}

// Two cases need tracing. With a = "[[b]]" and b = "!", "[[a]][[b]]" first becomes "[[b]][[b]]"
// and then "!!", so pairs are applied in list order to the text so far. In "[[a]]]]" the
// placeholder ends at the first "]]", which leaves the other two brackets in the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(
        FillCase{
            "Both", "Level [[level]] of [[total]]", {"level", "3", "total", "10"}, "Level 3 of 10"},
        FillCase{"OneLeavesTheOther",
                 "Level [[level]] of [[total]]",
                 {"level", "3"},
                 "Level 3 of [[total]]"},
        FillCase{
            "NoneUnchanged", "Level [[level]] of [[total]]", {}, "Level [[level]] of [[total]]"},
        FillCase{"RepeatedPlaceholder", "[[n]] + [[n]]", {"n", "2"}, "2 + 2"},
        FillCase{"UnknownNameIgnored", "Moves: [[moves]]", {"level", "4"}, "Moves: [[moves]]"},
        FillCase{"NameWithoutValueRemovesIt", "a[[x]]b", {"x"}, "ab"},
        FillCase{"EachReplacementWorksOnThePreviousResult",
                 "[[a]][[b]]",
                 {"a", "[[b]]", "b", "!"},
                 "!!"},
        FillCase{"ShortestMatch", "[[a]]]] [[b]]", {"a", "1", "b", "2"}, "1]] 2"},
        FillCase{"NotAcrossLineEnds", "[[a\n]] [[a]]", {"a", "1"}, "[[a\n]] 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationTest, AMissingKeyGivesTheKeyUnfilled) {
    Translation table = Table({{"k", "v"}});
    EXPECT_EQ(table.GetLocalizedString("ui.[[x]]", {"x", "1"}), "ui.[[x]]");
}

TEST(TranslationTest, ParameterNamesInOrder) {
    EXPECT_EQ(Translation::ParameterNames("[[b]] [[a]] [[b]]"),
              (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_TRUE(Translation::ParameterNames("no [brackets]").empty());
}

// The placeholder scan against the regular expression it stands for, over many short random
// texts of brackets, letters and line ends (short, so the regex engine's recursion is harmless).
TEST(TranslationTest, ParameterNamesAreTheMatchesOfTheBracketPattern) {
    const std::uint32_t seed = std::random_device{}();
    // Printed before the rounds begin, so the seed is known even if a round crashes instead of
    // failing its assertion.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const std::regex pattern(Translation::bracketRegexPattern);
    // Both brackets are listed twice, so half of the picks are brackets and the pairs "[[" and
    // "]]" turn up often in short texts.
    const std::string alphabet = "[[]]ab\n\r";
    for (int round = 0; round < 20000; ++round) {
        std::string text(std::uniform_int_distribution<int>(0, 24)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                    alphabet.size() - 1)(random)];
        std::vector<std::string> expected;
        // Group 1 of a match is the name without its brackets, which is the form ParameterNames
        // returns.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
             it != std::sregex_iterator(); ++it)
            expected.push_back((*it)[1].str());
        ASSERT_EQ(Translation::ParameterNames(text), expected)
            << "seed " << seed << " text \"" << text << "\"";
    }
}

// A value of 100 KB after "[[" overflowed the stack of the regex engine; the scan takes it, and
// a text of many unclosed "[[" stays linear.
TEST(TranslationTest, LongTextsAfterAnOpeningBracketAreScanned) {
    const std::string body(100 * 1024, 'x');
    EXPECT_TRUE(Translation::ParameterNames("[[" + body).empty());
    EXPECT_EQ(Translation::ParameterNames("[[" + body + "]]"), (std::vector<std::string>{body}));
    EXPECT_TRUE(Translation::ParameterNames(std::string(1 << 20, '[')).empty());
    // A line end before the closing brackets breaks the placeholder, however long the name is.
    EXPECT_TRUE(Translation::ParameterNames("[[" + body + "\n]]").empty());
    Translation table = Table({{"k", "[[" + body + "]] and [[n]]"}});
    EXPECT_EQ(table.GetLocalizedString("k", {"n", "7"}), "[[" + body + "]] and 7");
}

class TranslationLogTest : public EngineFixture {};

TEST_F(TranslationLogTest, ADuplicateKeyIsLoggedAndTheFirstTextWins) {
    // The error is logged while the table is being built, before any lookup.
    Translation table = Table({{"k", "first"}, {"k", "second"}});
    EXPECT_EQ(table.GetLocalizedString("k"), "first");
    EXPECT_EQ(log().Texts(engine::LogLevel::Error), std::vector<std::string>{"DuplicateKey --> k"});
}

}  // namespace
}  // namespace tumblix::test
