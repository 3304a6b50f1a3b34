/*
 * Checks how Translation looks up a text by key and fills its "[[name]]" placeholders. Table
 * builds a translation from a list of entries and loads its dictionary, and the tests then ask for
 * texts through GetLocalizedString. The rules for filling are a table of cases run by one
 * parameterised test; missing keys, parameter names and duplicate keys have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/localization/Translation.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// KeyList is filled before LoadDict runs, because the dictionary comes from that list; a duplicate
// key is reported on this step too.
Translation Table(std::vector<KeyValue> entries) {
    Translation table;
    table.KeyList = std::move(entries);
    table.LoadDict();
    return table;
}

struct FillCase {
    const char* name;
    const char* text;
    // A flat list in which names and values alternate: {"level", "3", "total", "10"} sets level to
    // 3 and total to 10.
    std::vector<std::string> parameters;
    const char* expected;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, Fills) {
    Translation table = Table({{"k", GetParam().text}});
    EXPECT_EQ(table.GetLocalizedString("k", GetParam().parameters), GetParam().expected);
}

// Replacements run one after another on the whole text: with a = "[[b]]" and b = "!", "[[a]][[b]]"
// becomes "[[b]][[b]]" and then "!!". A placeholder ends at the first "]]", so "[[a]]]]" with a =
// 1 leaves "1]]".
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

// The fallback is the key exactly as passed in: its "[[x]]" stays although a value for x is given.
TEST(TranslationTest, AMissingKeyGivesTheKeyUnfilled) {
    Translation table = Table({{"k", "v"}});
    EXPECT_EQ(table.GetLocalizedString("ui.[[x]]", {"x", "1"}), "ui.[[x]]");
}

TEST(TranslationTest, ParameterNamesInOrder) {
    EXPECT_EQ(Translation::ParameterNames("[[b]] [[a]] [[b]]"),
              (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_TRUE(Translation::ParameterNames("no [brackets]").empty());
}

class TranslationLogTest : public EngineFixture {};

TEST_F(TranslationLogTest, ADuplicateKeyIsLoggedAndTheFirstTextWins) {
    Translation table = Table({{"k", "first"}, {"k", "second"}});
    EXPECT_EQ(table.GetLocalizedString("k"), "first");
    // Comparing the complete list of errors also shows that the duplicate is logged once and
    // nothing else is.
    EXPECT_EQ(log().Texts(engine::LogLevel::Error), std::vector<std::string>{"DuplicateKey --> k"});
}

}  // namespace
}  // namespace tumblix::test
