/*
 * Checks a set of mixed helpers: number and timer texts, colour parsing, version comparison,
 * random names and chances, store detection and mail links. Most tests walk a table of inputs and
 * expected results and need no engine. Those that seed engine::Random or read the last opened
 * address create a harness first, because its engine has to exist before they do so. Random output
 * is matched against patterns, counted, or replayed from the same seed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "game/util/VelmoraUtilities.h"
#include "tests/harness/EngineHarness.h"

namespace tumblix {
namespace {

TEST(VelmoraUtilities, ToFormattedThousands) {
    // The row -999 catches a separator placed straight after the sign. The lowest 64-bit value has
    // no positive counterpart, so simply negating the number before grouping would overflow.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {1234567, "1.234.567"},
        {999, "999"},
        {0, "0"},
        {1000, "1.000"},
        {-1234, "-1.234"},
        {-999, "-999"},
        {100000, "100.000"},
        {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(VelmoraUtilities::ToFormattedThousands(number), text);
}

TEST(VelmoraUtilities, GetTimerText) {
    // Hours appear from 60 minutes on, and the minutes stay even when they are zero: 135 is 2 * 60
    // + 15, and 60 gives "1hr 0min".
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "0min"},      {45, "45min"},    {59, "59min"},
        {60, "1hr 0min"}, {61, "1hr 1min"}, {135, "2hr 15min"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(VelmoraUtilities::GetTimerText(minutes), text);
}

TEST(VelmoraUtilities, HexToColorReadsPairsAndAlphaOnlyFromEightDigits) {
    struct Case {
        const char* hex;
        int r, g, b, a;
    };
    // Prefixes may be combined or repeated, as in "#0x" and "##". The first row has eight digits
    // after its prefix, so its last pair, 80, becomes an alpha of 128; six digits leave alpha at
    // 255.
    const std::vector<Case> cases = {
        {"#FF000080", 255, 0, 0, 128},
        {"0x00FF00", 0, 255, 0, 255},
        {"00ff00", 0, 255, 0, 255},
        {"#0x1A2B3C", 0x1A, 0x2B, 0x3C, 255},
        {"1A2B3C4", 0x1A, 0x2B, 0x3C, 255},  // not exactly 8: opaque, the rest ignored
        {"##12345678", 0x12, 0x34, 0x56, 0x78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const engine::Color color = VelmoraUtilities::HexToColor(c.hex);
        // Channels are fractions of 255, so an alpha of 128 is expected as about 0.502.
        EXPECT_FLOAT_EQ(color.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(color.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(color.b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(color.a, c.a / 255.0f);
    }
    // Fewer than six digits fail, and so does a non-hex character in a pair that is read:
    // "FF00001Z" has eight characters, so its alpha pair "1Z" counts. "12 456" is long enough and
    // fails only for the space.
    for (const char* bad : {"", "#FFF", "GG0000", "FF00001Z", "0x", "12 456"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(VelmoraUtilities::HexToColor(bad), std::invalid_argument);
    }
}

TEST(VelmoraUtilities, VersionComparison) {
    struct Case {
        const char* v1;
        const char* v2;
        bool less;
        bool lessOrEqual;
    };
    // Components compare as numbers, so 1.9 comes before 1.10. If either text is not a version
    // both answers are false, which means that a false "less than" does not prove the first
    // version equal or newer.
    const std::vector<Case> cases = {
        {"1.9", "1.10", true, true},        {"1.2", "1.2", false, true},
        {"1.2", "1.2.0", true, true},  // an absent build counts lower than any present one
        {"1.2.0", "1.2", false, false},     {"1.2.3.4", "1.2.3.5", true, true},
        {"2.0", "10.0", true, true},        {"3.1", "2.9.9.9", false, false},
        {"abc", "1.0", false, false},       {"1.0", "abc", false, false},
        {"1", "2", false, false},            // one component is not a version
        {"1.2.3.4.5", "2.0", false, false},  // nor are five
        {"1.-2", "1.3", false, false},      {"1..2", "1.3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.v1) + " vs " + c.v2);
        EXPECT_EQ(VelmoraUtilities::IsVersionLessThan(c.v1, c.v2), c.less);
        EXPECT_EQ(VelmoraUtilities::IsVersionLessThanOrEqual(c.v1, c.v2), c.lessOrEqual);
    }
}

// A name of `syllables` syllables: an upper-case consonant and a vowel, then lower-case pairs.
std::regex NamePattern(int syllables) {
    // A two-letter consonant counts as one and a vowel must follow it, so "sha" can only match as
    // a single syllable and the syllable count stays exact.
    const std::string consonant = "(sh|zh|[bcdfghjklmnpqrstvwx])";
    const std::string vowel = "(ae|[aeiouy])";
    std::string pattern = "(SH|ZH|[BCDFGHJKLMNPQRSTVWX])" + vowel;
    // Starts at 1 because the capitalised first syllable is already in the pattern.
    for (int i = 1; i < syllables; ++i) pattern += consonant + vowel;
    return std::regex(pattern);
}

TEST(VelmoraUtilities, GenerateNameBuildsSyllablesFromTheLength) {
    // The syllable count is half the length rounded up, and at least one: 7 gives 4, 3 gives 2,
    // and 0 still gives 1.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {2, 1}, {3, 2}, {4, 2},
                                                    {5, 3}, {6, 3}, {7, 4}};
    for (const auto& [length, syllables] : cases) {
        SCOPED_TRACE(length);
        const std::regex pattern = NamePattern(syllables);
        for (int i = 0; i < 200; ++i) {
            const std::string name = VelmoraUtilities::GenerateName(length);
            ASSERT_TRUE(std::regex_match(name, pattern)) << name;
        }
    }
}

TEST(VelmoraUtilities, PlayerNamesAndNicknamesDrawFromTheEngineGenerator) {
    test::EngineHarness harness;  // its engine's generator serves engine::Random
    const int seed = 4242;
    std::printf("seed %d\n", seed);
    engine::Random::InitState(seed);
    // The two draws are separate statements because the order of calls inside one expression is
    // not fixed, and swapped numbers would not match the name.
    const int a = engine::Random::Range(1, 100000);
    const int b = engine::Random::Range(1, 100000);
    engine::Random::InitState(seed);
    EXPECT_EQ(VelmoraUtilities::GenerateRandomPlayerName(),
              "Player_" + std::to_string(a) + "_" + std::to_string(b));

    // Each word has two or three syllables: a capitalised one, then one or two in lower case.
    const std::regex word("(" + std::string("(SH|ZH|[BCDFGHJKLMNPQRSTVWX])(ae|[aeiouy])") +
                          "((sh|zh|[bcdfghjklmnpqrstvwx])(ae|[aeiouy])){1,2})");
    for (int i = 0; i < 100; ++i) {
        const std::string nick = VelmoraUtilities::GenerateNickName();
        // Splits at the first space. A second space would end up in the last word and fail the
        // pattern, so exactly two words pass.
        const auto space = nick.find(' ');
        ASSERT_NE(space, std::string::npos) << nick;
        EXPECT_TRUE(std::regex_match(nick.substr(0, space), word)) << nick;
        EXPECT_TRUE(std::regex_match(nick.substr(space + 1), word)) << nick;
    }
}

TEST(VelmoraUtilities, CheckProbabilityAgainstAWholeNumberFromOneToHundred) {
    test::EngineHarness harness;
    engine::Random::InitState(7);
    int hits = 0;
    // Chances of 0 or less must never hit and chances of 100 or more must always hit, so those are
    // checked on every round; only the 30 percent chance is counted.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(VelmoraUtilities::CheckProbability(0));
        EXPECT_FALSE(VelmoraUtilities::CheckProbability(-5));
        EXPECT_TRUE(VelmoraUtilities::CheckProbability(100));
        EXPECT_TRUE(VelmoraUtilities::CheckProbability(250));
        hits += VelmoraUtilities::CheckProbability(30);
    }
    // 30 percent of 2000 is 600, with a standard deviation of about 20, so the margin of 90 is
    // more than four deviations.
    EXPECT_NEAR(hits, 600, 90);
}

TEST(VelmoraUtilities, DownloadSourceNeedsAndroidAndTheExactInstaller) {
    struct Case {
        const char* platform;
        const char* installer;
        const char* store;
        bool expected;
    };
    // Platform and installer are passed in, so the Android rows run on any machine. The row ending
    // in ".x" shows that a matching beginning is not enough.
    const std::vector<Case> cases = {
        {"Android", "com.android.vending", VelmoraUtilities::kGooglePlayInstaller, true},
        {"Android", "com.amazon.venezia", VelmoraUtilities::kAmazonStoreInstaller, true},
        {"Android", "com.amazon.venezia", VelmoraUtilities::kGooglePlayInstaller, false},
        {"Android", "com.android.vending.x", VelmoraUtilities::kGooglePlayInstaller, false},
        {"Linux", "com.android.vending", VelmoraUtilities::kGooglePlayInstaller, false},
        {"Android", "", VelmoraUtilities::kGooglePlayInstaller, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelmoraUtilities::IsDownloadSource(c.platform, c.installer, c.store), c.expected)
            << c.platform << " " << c.installer;
    // On the desktop no store installed the app.
    EXPECT_FALSE(VelmoraUtilities::IsDownloadSourceGooglePlay());
    EXPECT_FALSE(VelmoraUtilities::IsDownloadSourceAmazonStore());
}

TEST(VelmoraUtilities, SendEMailOpensTheMailAddressUnescaped) {
    test::EngineHarness harness;  // launching off: the address is only recorded
    VelmoraUtilities::SendEMail("team@tumblix.example", "Hello there", "Line one & two");
    EXPECT_EQ(engine::App::LastOpenedURL(),
              "mailto:team@tumblix.example?subject=Hello there&body=Line one & two");
    // An empty body and an omitted one give the same address, with the whole "&body=" part left
    // out.
    VelmoraUtilities::SendEMail("team@tumblix.example", "Hi", "");
    EXPECT_EQ(engine::App::LastOpenedURL(), "mailto:team@tumblix.example?subject=Hi");
    VelmoraUtilities::SendEMail("team@tumblix.example", "Hi");
    EXPECT_EQ(engine::App::LastOpenedURL(), "mailto:team@tumblix.example?subject=Hi");
}

}  // namespace
}  // namespace tumblix
