/*
 * Compares the two ways FloatChars writes and reads numbers: the standard character conversions
 * and a fallback on the C library. Both writers must give the shortest text that reads back as the
 * same float, and both readers must agree on which texts are numbers. Agreement matters because a
 * build may use either one.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FloatChars.h"

namespace {

using engine::FloatChars;

// The writers return the end of the text and add no terminator, so the length comes from that
// pointer; null means no text was written.
std::string ShortestText(char* (*write)(char*, char*, float), float value) {
    char buffer[64];
    char* end = write(buffer, buffer + sizeof buffer, value);
    return end ? std::string(buffer, end) : std::string("<none>");
}

// The C-library fallback (used where std::to_chars has no float overload) must pick the same
// number as std::to_chars: same count of significant digits, same value read back.
TEST(FloatChars, PrintfFallbackMatchesToCharsOnRandomFloats) {
    const unsigned seed = 20241224;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::vector<float> values = {
        0.0f,        -0.0f,           1.0f,       0.1f, 0.25f, 1e-45f, 3.4028235e38f,
        16777216.0f, 1.17549435e-38f, 123456.789f};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach tiny and huge exponents alike, which random values from a
        // range would seldom do; infinities and NaNs are dropped.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        char expected[64];
        auto [end, ec] = std::to_chars(expected, expected + sizeof expected, f);
        ASSERT_EQ(ec, std::errc());
        std::string fallback = ShortestText(&FloatChars::ShortestByPrintf, f);
        double fromStd = 0, fromFallback = 0;
        ASSERT_TRUE(FloatChars::ParseByStrtod(std::string(expected, end), fromStd));
        ASSERT_TRUE(FloatChars::ParseByStrtod(fallback, fromFallback)) << fallback;
        EXPECT_EQ(static_cast<float>(fromFallback), f) << fallback;
        // Comparing as double is stricter than the float check above. For 0.1f, a text of
        // 0.100000001 still narrows to the same float, but as a double it differs from 0.1.
        EXPECT_EQ(fromFallback, fromStd) << fallback << " vs " << std::string(expected, end);
    }
}

TEST(FloatChars, ShortestRefusesABufferTooSmall) {
    // The text 0.123456 needs eight characters, so three bytes cannot hold it.
    char tiny[3];
    EXPECT_EQ(FloatChars::Shortest(tiny, tiny + sizeof tiny, 0.123456f), nullptr);
    EXPECT_EQ(FloatChars::ShortestByPrintf(tiny, tiny + sizeof tiny, 0.123456f), nullptr);
    EXPECT_EQ(ShortestText(&FloatChars::ShortestByPrintf, 0.5f), "0.5");
}

struct ParseRow {
    const char* text;
    bool ok;
    double value;
};

// Both readers accept and refuse the same texts.
TEST(FloatChars, ParseAndItsFallbackReadTheSameTexts) {
    // strtod by itself skips leading spaces and takes a plus sign and hexadecimal, so the fallback
    // has to refuse those rows on its own. Trailing text and overflow, as in 1e999, are refused
    // too.
    const std::vector<ParseRow> rows = {
        {"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"2", true, 2.0},  {"1e3", true, 1000.0},
        {".5", true, 0.5},   {"", false, 0},         {"+1", false, 0},  {" 1", false, 0},
        {"1 ", false, 0},    {"1.5x", false, 0},     {"abc", false, 0}, {"0x10", false, 0},
        {"1e999", false, 0}, {"-", false, 0},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.text);
        // No row has the value -7, so a reader that reports success without storing a result is
        // caught.
        double a = -7, b = -7;
        EXPECT_EQ(FloatChars::Parse(row.text, a), row.ok);
        EXPECT_EQ(FloatChars::ParseByStrtod(row.text, b), row.ok);
        if (row.ok) {
            EXPECT_EQ(a, row.value);
            EXPECT_EQ(b, row.value);
        }
    }
}

}  // namespace
