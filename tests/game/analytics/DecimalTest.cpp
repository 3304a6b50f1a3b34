/*
 * Pins down Decimal, which is built from an integer and a number of decimal places: (199, 2) is
 * 1.99. The tests cover parsing, the cut to whole hundredths as an int, and the conversion to text
 * and float.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/analytics/Decimal.h"

namespace {

using tumblix::Decimal;

struct HundredthsCase {
    const char* text;
    int hundredths;
    friend void PrintTo(const HundredthsCase& c, std::ostream* os) { *os << c.text; }
};

class DecimalHundredths : public ::testing::TestWithParam<HundredthsCase> {};

TEST_P(DecimalHundredths, CutsTowardZeroExactly) {
    const auto value = Decimal::Parse(GetParam().text);
    ASSERT_TRUE(value.has_value()) << GetParam().text;
    EXPECT_EQ(value->HundredthsTruncated(), GetParam().hundredths) << GetParam().text;
}

// 0.999 is 99.9 hundredths and must give 99, where rounding would give 100. The last row gives
// 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Prices, DecimalHundredths,
                         ::testing::Values(HundredthsCase{"1.99", 199}, HundredthsCase{"0.999", 99},
                                           HundredthsCase{"-0.999", -99}, HundredthsCase{"3", 300},
                                           HundredthsCase{"0.005", 0}, HundredthsCase{"4.9", 490},
                                           HundredthsCase{"21474836.47", 2147483647}));

TEST(Decimal, HundredthsPastTheIntRangeFail) {
    EXPECT_THROW(Decimal::Parse("21474836.48")->HundredthsTruncated(), std::overflow_error);
    // Times 100 this is 9e19, beyond even a signed 64-bit integer, so the overflow has to be
    // caught in the multiplication itself.
    EXPECT_THROW(Decimal(900000000000000000, 0).HundredthsTruncated(), std::overflow_error);
}

TEST(Decimal, RejectsTextThatIsNotAPlainDecimal) {
    // The last text holds nothing but digits; its 19 digits are too many, although the value would
    // fit in 64 bits.
    for (const char* text : {"", "-", ".", "1.2.3", "abc", "1e5", "1,5", "1234567890123456789"}) {
        EXPECT_FALSE(Decimal::Parse(text).has_value()) << text;
    }
}

TEST(Decimal, TextAndFloatFollowTheExactValue) {
    EXPECT_EQ(Decimal(199, 2).ToString(), "1.99");
    EXPECT_EQ(Decimal(5, 3).ToString(), "0.005");
    EXPECT_EQ(Decimal(-999, 3).ToString(), "-0.999");
    EXPECT_EQ(Decimal(7, 0).ToString(), "7");
    EXPECT_EQ(Decimal(199, 2).ToFloat(), 1.99f);
}

}  // namespace
