/*
 * Checks the string helpers that join optional pieces and that cut text from the front or the
 * back. Joining skips absent pieces and accepts a list by pointer, null included. The cuts run
 * from one table in which each row gives the expected result of both directions for the same text
 * and length, and a separate test covers absent text and negative lengths.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/StringExtensionMethods.h"
#include "game/util/StringUtils.h"

namespace tumblix {
namespace {

TEST(StringUtils, CombineStringsJoinsPresentElementsWithNothingBetween) {
    EXPECT_EQ(StringUtils::CombineStrings({"Level", std::nullopt, "Started_", "7"}),
              "LevelStarted_7");
    EXPECT_EQ(StringUtils::CombineStrings({}), "");
    EXPECT_EQ(StringUtils::CombineStrings({std::nullopt}), "");
    // The shared builder starts empty on every call.
    EXPECT_EQ(StringUtils::CombineStrings({"a"}), "a");
    EXPECT_EQ(StringUtils::CombineStrings({"b"}), "b");

    std::vector<std::optional<std::string>> list = {"x", std::nullopt, "y"};
    EXPECT_EQ(StringUtils::CombineStrings(&list), "xy");
    EXPECT_EQ(StringUtils::CombineStrings(nullptr), "");
    std::vector<std::optional<std::string>> empty;
    EXPECT_EQ(StringUtils::CombineStrings(&empty), "");
}

struct CutCase {
    const char* text;
    int length;
    const char* truncated;
    const char* last;
};

// GoogleTest prints a failing parameter with this operator; without it the message would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CutCase& c) {
    return out << '"' << c.text << "\" " << c.length;
}

class StringCuts : public testing::TestWithParam<CutCase> {};

TEST_P(StringCuts, TruncateAndGetLast) {
    const CutCase& c = GetParam();
    EXPECT_EQ(StringExtensionMethods::Truncate(c.text, c.length), c.truncated);
    EXPECT_EQ(StringExtensionMethods::GetLast(c.text, c.length), c.last);
}

// Lengths beyond the text return it whole. In the first multi-byte row the second character takes
// two bytes, so a cut to 2 characters keeps three bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringCuts,
    testing::Values(CutCase{"abcdef", 3, "abc", "def"}, CutCase{"abcdef", 2, "ab", "ef"},
                    CutCase{"abcdef", 10, "abcdef", "abcdef"},
                    CutCase{"abcdef", 6, "abcdef", "abcdef"}, CutCase{"abcdef", 0, "", ""},
                    CutCase{"", 3, "", ""},
                    // Characters, not bytes: a cut never splits one.
                    CutCase{"h\xC3\xA9llo", 2, "h\xC3\xA9", "lo"},
                    CutCase{"ab\xF0\x9F\x8E\x88", 1, "a", "\xF0\x9F\x8E\x88"}));

TEST(StringCuts, AbsentStaysAbsentAndNegativeLengthsFail) {
    // The explicit optional type lets the result be absent too, so absent text stays distinct from
    // empty text.
    EXPECT_EQ(StringExtensionMethods::Truncate(std::optional<std::string>{}, 3), std::nullopt);
    EXPECT_EQ(StringExtensionMethods::Truncate(std::optional<std::string>{"abcdef"}, 3), "abc");
    EXPECT_THROW(StringExtensionMethods::Truncate("abc", -1), std::out_of_range);
    EXPECT_THROW(StringExtensionMethods::GetLast("abc", -1), std::out_of_range);
}

}  // namespace
}  // namespace tumblix
