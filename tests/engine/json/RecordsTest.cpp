/*
 * Checks that records described by a Fields() tuple become JSON text and come back unchanged, and
 * that text which does not fit is reported with its source and place. Everything is the main
 * probe: FullEverything fills it with edge values, the writing tests compare its text, and the
 * error and lenient tests read faulty text into it. Tests of strict failures share one shape: the
 * call must throw, and the catch block then checks the exception's parts. Each test builds its own
 * records, so they can run in any order. The randomized tests print their seed, because a failure
 * can only be repeated with it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Records.h"

namespace {

using engine::json::FieldError;
using engine::json::KeyMatch;
using engine::json::Parse;
using engine::json::ParseError;
using engine::json::Write;

// --- Record types used by the tests --------------------------------------------------------

enum class Kind { First = 0, Second = 1, Far = 40 };

// Serves both as a plain member (origin) and as an array element (points), which gives key paths
// such as points[1].y something to descend into. Tests build it from braces, so {1, 2} depends on
// x being declared before y.
struct Point {
    int x = 0;
    int y = 0;
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(Point, x), ENGINE_JSON_FIELD(Point, y)};
    }
    friend bool operator==(const Point&, const Point&) = default;
};

// The default of 7 tells an inherited field that was left alone from one that was set to zero.
struct BaseRecord {
    int baseValue = 7;
    static constexpr auto Fields() { return std::tuple{ENGINE_JSON_FIELD(BaseRecord, baseValue)}; }
    friend bool operator==(const BaseRecord&, const BaseRecord&) = default;
};

// Every value form, with a base record's fields first.
struct Everything : BaseRecord {
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    unsigned small = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name = "default";
    // An optional has three states to keep apart: absent (written as null), present but empty, and
    // present with content.
    std::optional<std::string> maybe;
    std::optional<int> maybeNumber;
    // Travels as its number, so Kind::Far is written as 40.
    Kind kind = Kind::First;
    std::vector<int> numbers;
    std::vector<std::vector<int>> grid;
    std::vector<Point> points;
    std::map<int, std::string> byLevel;
    std::map<std::string, int> byName;
    Point origin;

    // The tuple order is the order of keys in the written text, and the exact-text test depends on
    // it. A new member has to be added here too: equality compares all members, so one missing
    // from the tuple would come back as its default and fail the round trip once it holds another
    // value.
    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseRecord::Fields(),
            std::tuple{
                ENGINE_JSON_FIELD(Everything, flag), ENGINE_JSON_FIELD(Everything, count),
                ENGINE_JSON_FIELD(Everything, big), ENGINE_JSON_FIELD(Everything, small),
                ENGINE_JSON_FIELD(Everything, ratio), ENGINE_JSON_FIELD(Everything, precise),
                ENGINE_JSON_FIELD(Everything, name), ENGINE_JSON_FIELD(Everything, maybe),
                ENGINE_JSON_FIELD(Everything, maybeNumber), ENGINE_JSON_FIELD(Everything, kind),
                ENGINE_JSON_FIELD(Everything, numbers), ENGINE_JSON_FIELD(Everything, grid),
                ENGINE_JSON_FIELD(Everything, points), ENGINE_JSON_FIELD(Everything, byLevel),
                ENGINE_JSON_FIELD(Everything, byName), ENGINE_JSON_FIELD(Everything, origin)});
    }
    // Compares the base part as well as the members. A NaN in ratio or precise makes a record
    // unequal even to itself, so tests that may hold NaN compare text instead.
    friend bool operator==(const Everything&, const Everything&) = default;
};

// A content record whose keys the files spell in their own case.
struct LevelShape {
    // The member names are themselves the JSON keys, capitals included. Writing uses this spelling
    // even when the text that was read used another.
    int Id = 0;
    int TubeCount = 0;
    int StarMoveTarget = 0;
    std::vector<std::vector<int>> BallList;
    static constexpr auto Fields() {
        return std::tuple{
            ENGINE_JSON_FIELD(LevelShape, Id), ENGINE_JSON_FIELD(LevelShape, TubeCount),
            ENGINE_JSON_FIELD(LevelShape, StarMoveTarget), ENGINE_JSON_FIELD(LevelShape, BallList)};
    }
    friend bool operator==(const LevelShape&, const LevelShape&) = default;
};

// Gives each field a value other than its default, so a field that is skipped in writing or
// reading shows up as a difference.
Everything FullEverything() {
    Everything e;
    e.baseValue = -3;
    e.flag = true;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be spelled as one negated int literal.
    e.count = -2147483647 - 1;
    // This is 2^53 + 1, the first positive integer a double cannot hold. Passing through a double
    // would turn it into 9007199254740992.
    e.big = 9007199254740993LL;
    e.small = 4294967295u;
    e.ratio = 0.1f;
    e.precise = 1.0 / 3.0;
    e.name = "Ünïcödé ⚽ \"quoted\" \\ \n tab\t";
    // Present but empty, and the next line present but zero: both must come back as values, not as
    // null.
    e.maybe = "";
    e.maybeNumber = 0;
    e.kind = Kind::Far;
    e.numbers = {3, 1, 2};
    // The empty middle row must survive as [] and must not be dropped or merged with its
    // neighbours.
    e.grid = {{1, 2, 3, 4}, {}, {5}};
    e.points = {{1, 2}, {-3, 4}};
    // The map sorts by number, so the text has -1, 2, 10; sorting the keys as strings would put 10
    // before 2.
    e.byLevel = {{-1, "minus"}, {2, "two"}, {10, "ten"}};
    e.byName = {{"b", 2}, {"a", 1}};
    e.origin = {9, -9};
    return e;
}

// --- Writing and reading back ----------------------------------------------------------------

TEST(JsonRecords, EveryValueFormRoundTrips) {
    // The default record covers absent optionals and empty containers, the full one covers the
    // opposite.
    const std::vector<Everything> cases = {Everything{}, FullEverything()};
    for (const Everything& original : cases) {
        const std::string text = Write(original);
        SCOPED_TRACE(text);
        const Everything back = Parse<Everything>(text);
        EXPECT_EQ(back, original);
        // Writing again catches what equality lets through, such as -0.0 coming back as 0.0, which
        // compare equal but differ as text.
        EXPECT_EQ(Write(back), text);
    }
}

// Pins the exact text: no spaces, fields in tuple order with the base first, null for absent
// optionals, map keys sorted. The name is shortened and the optionals are cleared first to keep
// the expected text readable and to show the nulls.
TEST(JsonRecords, WritesCompactTextInFieldOrder) {
    Everything e = FullEverything();
    e.name = "n";
    e.maybe.reset();
    e.maybeNumber.reset();
    EXPECT_EQ(Write(e), R"({"baseValue":-3,"flag":true,"count":-2147483648,"big":9007199254740993,)"
                        R"("small":4294967295,"ratio":0.1,"precise":0.3333333333333333,"name":"n",)"
                        R"("maybe":null,"maybeNumber":null,"kind":40,"numbers":[3,1,2],)"
                        R"("grid":[[1,2,3,4],[],[5]],"points":[{"x":1,"y":2},{"x":-3,"y":4}],)"
                        R"("byLevel":{"-1":"minus","2":"two","10":"ten"},"byName":{"a":1,"b":2},)"
                        R"("origin":{"x":9,"y":-9}})");
}

// Write appends the text straight from the values; the document's own writer is the slow,
// obvious version it must equal, byte for byte, on every value form and every odd string.
TEST(JsonRecords, TheDirectWriterGivesTheDocumentsTextExactly) {
    unsigned seed = std::random_device{}();
    // The flush from endl gets the seed out even if a later step crashes the process.
    std::cout << "direct writer seed: " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Covers escapes, control characters, multi-byte text and three kinds of invalid UTF-8: a byte
    // that never occurs (\xff), a sequence cut short (\xc3) and an encoded surrogate
    // (\xed\xa0\x80). The zero byte needs the length constructor, since a C string would end at it
    // and come out empty.
    const std::vector<std::string> oddStrings = {"",
                                                 "plain",
                                                 "\"",
                                                 "\\",
                                                 "\x7f",
                                                 "tab\tnew\nline",
                                                 std::string(1, '\0'),
                                                 "\x01\x1f",
                                                 "Ünïcödé ⚽",
                                                 "ok\xff",
                                                 "\xc3",
                                                 "\xed\xa0\x80",
                                                 "/slash",
                                                 "{\"inner\":1}"};
    // Gives 0 to 12 bytes of any value, so many results are not valid UTF-8. That is fine here,
    // because the two writers are compared with each other and nothing is read back.
    auto randomString = [&] {
        std::string text(std::uniform_int_distribution<int>(0, 12)(rng), ' ');
        for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        return text;
    };
    // Holds values that random bits seldom hit: both zeros, the smallest subnormal (1e-45f), a
    // value close to the largest float, whole numbers, NaN and infinity.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1e-45f,
                                       3.4e38f,
                                       100.0f,
                                       1.5e7f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity()};
    std::vector<Everything> cases = {Everything{}, FullEverything()};
    // Puts each odd string in four places: a plain string, an optional, a map key and a map value,
    // so escaping of keys is compared as well as escaping of values.
    for (const std::string& odd : oddStrings) {
        Everything e = FullEverything();
        e.name = odd;
        e.maybe = odd;
        e.byName = {{odd, 1}};
        e.byLevel = {{1, odd}};
        cases.push_back(e);
    }
    for (int i = 0; i < 300; ++i) {
        Everything e;
        e.flag = rng() % 2;
        e.count = static_cast<int>(rng());
        // Joins two 32-bit draws into 64 bits. The order in which the two calls run is not fixed
        // by the language, so one seed may give other values under another compiler.
        e.big = static_cast<std::int64_t>((std::uint64_t{rng()} << 32) | rng());
        e.small = rng();
        // Every third record (i = 0, 3, 6 and so on) takes a float from the list; the rest
        // reinterpret random bits. The cast to 32 bits comes first because bit_cast needs equal
        // sizes and the generator's result type may be wider.
        e.ratio = i % 3 ? std::bit_cast<float>(static_cast<std::uint32_t>(rng()))
                        : floats[rng() % floats.size()];
        e.precise = std::bit_cast<double>((std::uint64_t{rng()} << 32) | rng());
        e.name = randomString();
        if (rng() % 2) e.maybe = randomString();
        if (rng() % 2) e.maybeNumber = static_cast<int>(rng());
        // Adds 0 to 3 entries to each container, so empty, single and comma-separated lists all
        // turn up.
        for (int n = static_cast<int>(rng() % 4); n > 0; --n) {
            e.numbers.push_back(static_cast<int>(rng()));
            e.grid.push_back({static_cast<int>(rng() % 9)});
            e.points.push_back({static_cast<int>(rng()), -static_cast<int>(rng() % 7)});
            e.byLevel[static_cast<int>(rng())] = randomString();
            e.byName[randomString()] = static_cast<int>(rng() % 100);
        }
        cases.push_back(e);
    }
    // Compares text and not records, since random bits can make NaN values. The assertion stops at
    // the first mismatch, so one fault does not print hundreds of records.
    for (const Everything& e : cases) {
        const std::string document = engine::json::WriteText(engine::json::ToJson(e));
        ASSERT_EQ(Write(e), document);
    }
    // Writes all 316 records (2 fixed, 14 odd strings, 300 random) as one array, which also checks
    // the separators between large elements.
    EXPECT_EQ(Write(cases), engine::json::WriteText(engine::json::ToJson(cases)));
}

struct FloatCase {
    float value;
    const char* text;
};

// Whole numbers get ".0", so 1.0f does not read as an integer. Digits are the fewest that identify
// the float: 0.1f gives 0.1, not the 0.10000000149011612 that widening to double would show.
// Exponent forms such as 1e-07 stand without a decimal point.
TEST(JsonRecords, FloatsAlwaysCarryAFractionInShortestForm) {
    const std::vector<FloatCase> cases = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {100.0f, "100.0"},
        {3.14159f, "3.14159"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::json::WriteText(engine::json::ToJson(c.value)), c.text);
        EXPECT_EQ(Parse<float>(c.text), c.value);
    }
}

TEST(JsonRecords, EveryFiniteFloatReadsBackExactly) {
    const unsigned seed = std::random_device{}();
    std::cout << "float round-trip seed: " << seed << "\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int i = 0; i < 50000; ++i) {
        // Random bits spread the samples over all exponents, subnormals included, where a uniform
        // range would give mostly large values.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // NaN and infinity have no JSON number form, so they cannot round-trip.
        if (!std::isfinite(value)) continue;
        const std::string text = engine::json::WriteText(engine::json::ToJson(value));
        const float back = Parse<float>(text);
        // Compares bits because == would accept 0.0 in place of -0.0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
            << "written as " << text;
    }
}

// A float field accepts null and becomes NaN, unlike an int, string or list field, where null is a
// field error. The result is checked with isnan, since NaN never equals itself.
TEST(JsonRecords, NonFiniteFloatIsWrittenAsNullAndReadAsNaN) {
    Everything e;
    e.ratio = std::numeric_limits<float>::quiet_NaN();
    const std::string text = Write(e);
    EXPECT_NE(text.find(R"("ratio":null)"), std::string::npos);
    EXPECT_TRUE(std::isnan(Parse<Everything>(text).ratio));
}

TEST(JsonRecords, InvalidUtf8IsReplacedInsteadOfFailing) {
    Everything e;
    e.name = "ok\xff";
    // The byte \xff becomes U+FFFD, which is EF BF BD in UTF-8, and the valid "ok" before it is
    // kept.
    EXPECT_NE(Write(e).find("\"ok\xEF\xBF\xBD\""), std::string::npos);
}

// The general-state record's stored form is pinned on the record itself, in
// tests/game/core/CommonDataRecordTest.cpp.

struct CaseRow {
    const char* name;
    KeyMatch match;
    const char* text;
    // Parsing starts from a default record, so a key that matched nothing shows here as 0 or an
    // empty list.
    LevelShape expected;
};

// An unmatched key is skipped without an error, so the second row yields defaults instead of a
// failure. Ignoring case relaxes letters only: "Ids" and "Tube_Count" still match nothing.
TEST(JsonRecords, KeyMatchingByCase) {
    const std::vector<CaseRow> rows = {
        {"exact keys, exact match",
         KeyMatch::Exact,
         R"({"Id":3,"TubeCount":5,"StarMoveTarget":9,"BallList":[[1]]})",
         {3, 5, 9, {{1}}}},
        {"other case, exact match keeps defaults",
         KeyMatch::Exact,
         R"({"id":3,"tubecount":5,"STARMOVETARGET":9,"balllist":[[1]]})",
         {0, 0, 0, {}}},
        {"other case, case-free match",
         KeyMatch::IgnoreCase,
         R"({"id":3,"tubecount":5,"STARMOVETARGET":9,"bAlLlIsT":[[1]]})",
         {3, 5, 9, {{1}}}},
        {"case-free match still ignores unknown keys",
         KeyMatch::IgnoreCase,
         R"({"Ids":3,"Tube_Count":5,"StarMoveTarget":9})",
         {0, 0, 9, {}}},
    };
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Parse<LevelShape>(row.text, {.keys = row.match}), row.expected);
    }
}

// The options reach the records inside the array, not just the top level. Writing then restores
// the declared spelling, drops "Extra" and fills in fields the input lacked, such as
// StarMoveTarget as 0.
TEST(JsonRecords, ArrayOfRecordsReadsCaseFreeAndWritesCompact) {
    const auto levels = Parse<std::vector<LevelShape>>(
        R"([{"id":1,"tubeCount":4,"ballList":[[0,0],[1]]}, {"ID":2,"Extra":true}])",
        {.keys = KeyMatch::IgnoreCase});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], (LevelShape{1, 4, 0, {{0, 0}, {1}}}));
    EXPECT_EQ(levels[1], (LevelShape{2, 0, 0, {}}));
    EXPECT_EQ(Write(levels), R"([{"Id":1,"TubeCount":4,"StarMoveTarget":0,"BallList":[[0,0],[1]]},)"
                             R"({"Id":2,"TubeCount":0,"StarMoveTarget":0,"BallList":[]}])");
}

// --- Errors --------------------------------------------------------------------------------------

struct FieldErrorRow {
    const char* text;
    // Member names are joined by dots and array positions are zero-based in brackets, so
    // grid[1][1] is the second item of the second row. It is empty when the top-level value itself
    // is wrong.
    const char* keyPath;
    const char* message;
};

// Conversions are strict: no number from a string, no rounding of 1.5, no boolean from 1, no
// wrapping. The 4294967296 row is 2^32, which would silently become 0 if cut to 32 bits.
TEST(JsonRecords, WrongValueTypeNamesTheKey) {
    const std::vector<FieldErrorRow> rows = {
        {R"({"count":"3"})", "count",
         R"(CommonData: key "count": expected an integer, found a string)"},
        {R"({"count":1.5})", "count",
         R"(CommonData: key "count": expected an integer, found a fractional number)"},
        {R"({"count":4294967296})", "count",
         R"(CommonData: key "count": the integer 4294967296 does not fit this field)"},
        {R"({"small":-1})", "small",
         R"(CommonData: key "small": the integer -1 does not fit this field)"},
        {R"({"flag":1})", "flag",
         R"(CommonData: key "flag": expected a boolean, found an integer)"},
        {R"({"name":null})", "name", R"(CommonData: key "name": expected a string, found null)"},
        {R"({"ratio":"0.5"})", "ratio",
         R"(CommonData: key "ratio": expected a number, found a string)"},
        {R"({"numbers":{}})", "numbers",
         R"(CommonData: key "numbers": expected an array, found an object)"},
        {R"({"grid":[[1],[2,"x"]]})", "grid[1][1]",
         R"(CommonData: key "grid[1][1]": expected an integer, found a string)"},
        {R"({"points":[{"x":1},{"y":true}]})", "points[1].y",
         R"(CommonData: key "points[1].y": expected an integer, found a boolean)"},
        {R"({"byLevel":{"1":"a","two":"b"}})", "byLevel.two",
         R"(CommonData: key "byLevel.two": the member name is not a decimal integer key of this map)"},
        {R"({"origin":[1,2]})", "origin",
         R"(CommonData: key "origin": expected an object, found an array)"},
        {R"([1,2])", "", R"(CommonData: top level: expected an object, found an array)"},
    };
    for (const FieldErrorRow& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            Parse<Everything>(row.text, {.source = "CommonData"});
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.KeyPath(), row.keyPath);
            EXPECT_EQ(e.Source(), "CommonData");
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

struct ParseErrorRow {
    const char* text;
    // Counts from one and names the byte where parsing could not go on: in {"count":tru} that is
    // the closing brace, byte 13, where the "e" was expected.
    std::size_t byte;
    const char* parserWords;  // part of the parser's explanation
};

TEST(JsonRecords, MalformedTextIsAParseErrorWithPositionAndParserMessage) {
    const std::vector<ParseErrorRow> rows = {
        {R"({"count":1)", 11, "unexpected end of input"},  // one past the end
        {R"({"count":tru})", 13, "invalid literal"},
        {R"({} x)", 4, "expected end of input"},
        {"", 1, "unexpected end of input"},
        {R"({'count':1})", 2, "invalid literal"},
    };
    for (const ParseErrorRow& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            Parse<Everything>(row.text, {.source = "Json/Levels"});
            ADD_FAILURE() << "no error";
        } catch (const ParseError& e) {
            EXPECT_EQ(e.BytePosition(), row.byte);
            EXPECT_EQ(e.Source(), "Json/Levels");
            EXPECT_NE(e.ParserMessage().find(row.parserWords), std::string::npos)
                << e.ParserMessage();
            const std::string prefix =
                "Json/Levels: malformed JSON at byte " + std::to_string(row.byte) + ": ";
            // Only the start of the message is compared exactly; the parser's own words follow it
            // and are checked by part above.
            EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
        }
    }
}

TEST(JsonText, ANameGivenTwiceKeepsItsFirstPlaceAndTakesTheLastValue) {
    const engine::json::Json doc =
        engine::json::ParseText(R"({"a":1,"b":{"x":[1,{"y":2,"y":3}]},"a":4})");
    // Members keep the order in which they first appeared, so "a" stays in front although its
    // value, 4, comes from the end of the text. The same holds in nested objects.
    EXPECT_EQ(engine::json::WriteText(doc), R"({"a":4,"b":{"x":[1,{"y":3}]}})");
    std::map<std::int32_t, int> map;
    engine::json::ParseInto(R"({"1":5,"2":6,"1":7})", map);
    EXPECT_EQ(map, (std::map<std::int32_t, int>{{1, 7}, {2, 6}}));
}

TEST(JsonText, ScalarsAndEmptyContainersAtTheTop) {
    // The number 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer and not
    // exact as a double, so it survives only if kept unsigned.
    for (const char* text : {"7", "-3", "18446744073709551615", "2.5", "\"s\"", "true", "null",
                             "[]", "{}", "[[],[{}]]"})
        EXPECT_EQ(engine::json::WriteText(engine::json::ParseText(text)), text) << text;
}

// Reading field by field (ReadOptions::fieldErrors): a field that does not fit keeps its
// default, the others are read, and each bad field is named once.
struct LenientCase {
    const char* name;
    const char* text;
    Everything expected;                 // the record after the read
    std::vector<std::string> badFields;  // parts of the collected errors, in order
    // GoogleTest finds this by argument lookup and prints the case name; without it a failing case
    // would be shown as raw bytes.
    friend void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }
};

// Lets a table entry state only what differs from a default record. It takes a plain function
// pointer, so the lambdas passed in cannot capture anything.
Everything With(void (*change)(Everything&)) {
    Everything e;
    change(e);
    return e;
}

class LenientRead : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientRead, ABadFieldTakesItsDefaultAndTheRestIsKept) {
    const LenientCase& c = GetParam();
    std::vector<std::string> errors;
    Everything read;
    engine::json::ParseInto(c.text, read, {.source = "Probe", .fieldErrors = &errors});
    EXPECT_EQ(read, c.expected);
    // Has to be an assertion: the loop indexes badFields by the size of errors, so unequal sizes
    // would read out of range.
    ASSERT_EQ(errors.size(), c.badFields.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(c.badFields[i]), std::string::npos) << errors[i];
        EXPECT_EQ(errors[i].rfind("Probe: ", 0), 0u) << "names the source: " << errors[i];
    }
    // Without the option the first bad field throws, as before.
    if (!c.badFields.empty()) {
        // Uses a fresh record, so the lenient read above cannot influence the strict one.
        Everything strict;
        EXPECT_THROW(engine::json::ParseInto(c.text, strict, {.source = "Probe"}),
                     engine::json::FieldError);
    }
}

// Each case mixes bad fields with good ones, except the first, which proves that a clean read
// collects no errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientRead,
    ::testing::Values(LenientCase{"AllGood",
                                  R"({"count":3,"flag":true})",
                                  With([](Everything& e) {
                                      e.count = 3;
                                      e.flag = true;
                                  }),
                                  {}},
                      LenientCase{"NullList",
                                  R"({"numbers":null,"flag":true,"count":4})",
                                  With([](Everything& e) {
                                      // Both fields stand after the null list in the text, so
                                      // finding them set shows that reading went on past the
                                      // error.
                                      e.flag = true;
                                      e.count = 4;
                                  }),
                                  {"numbers"}},
                      LenientCase{"WrongType",
                                  R"({"count":"three","name":"kept"})",
                                  With([](Everything& e) { e.name = "kept"; }),
                                  {"count"}},
                      LenientCase{"TooBig",
                                  R"({"count":99999999999,"big":5})",
                                  With([](Everything& e) { e.big = 5; }),
                                  {"count"}},
                      // A bad element field costs that field of that element only.
                      LenientCase{"ElementField",
                                  R"({"points":[{"x":1,"y":"two"},{"x":3,"y":4}]})",
                                  With([](Everything& e) {
                                      // The bad y falls back to its own default, 0, while x of the
                                      // same element stays 1. A bad item in a list of plain
                                      // numbers has no field to fall back to, so there the whole
                                      // list is given up, as the next case shows.
                                      e.points = {{1, 0}, {3, 4}};
                                  }),
                                  {"points[0].y"}},
                      // A list that fails half way keeps its old contents whole.
                      LenientCase{"ListHalfRead",
                                  R"({"numbers":[1,2,"x"],"count":2})",
                                  With([](Everything& e) { e.count = 2; }),
                                  {"numbers[2]"}},
                      LenientCase{"TwoBadFields",
                                  R"({"count":null,"name":5,"flag":true})",
                                  With([](Everything& e) { e.flag = true; }),
                                  {"count", "name"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Collecting errors helps only when there is an object whose fields can be read one by one. A
// wrong top-level type or broken text still throws, so callers that pass fieldErrors must catch
// both exception types. This is a plain TEST outside the parameterized suite, so it runs once.
TEST(LenientRead, AValueThatIsNoObjectStillThrows) {
    std::vector<std::string> errors;
    Everything read;
    EXPECT_THROW(engine::json::ParseInto("[1]", read, {.fieldErrors = &errors}),
                 engine::json::FieldError);
    EXPECT_THROW(engine::json::ParseInto("{\"count\":", read, {.fieldErrors = &errors}),
                 engine::json::ParseError);
}

// Nesting up to the limit is read; one level more (and the hundred thousand levels of a hostile
// file, whose copy or write would overflow the stack) is a parse error naming the source and the
// byte of the bracket that went too deep, strings with brackets in them not counted.
TEST(JsonText, NestingDeeperThanTheLimitIsRefused) {
    // Repeats the opening text depth times, then the closing text. With objects the innermost
    // value is left empty, so callers insert one at depth * 5, five being the length of {"k":.
    const auto nested = [](std::size_t depth, std::string_view open, std::string_view close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    const std::size_t limit = engine::json::kMaxNesting;
    EXPECT_NO_THROW(engine::json::ParseText(nested(limit, "[", "]")));
    // The string inserted in the innermost object holds eight brackets. If they were counted, 63
    // levels would become 71 and the text would be refused.
    EXPECT_NO_THROW(engine::json::ParseText(
        nested(limit - 1, "{\"k\":", "}").insert((limit - 1) * 5, "\"[[[[{{{{\"")));
    struct Row {
        std::string text;
        std::size_t byte;
    };
    // Expected bytes count from one. A run of brackets fails at bracket limit + 1, however many
    // follow. In the third row the 15 bytes before the run include one brace that already counts
    // as a level, so the bracket numbered limit is too deep, at 15 + limit. In the last, five
    // bytes and limit - 1 openings of five bytes come before the offending brace, giving limit * 5
    // + 1.
    const Row rows[] = {
        {nested(limit + 1, "[", "]"), limit + 1},
        {nested(100000, "[", "]"), limit + 1},
        {"{\"a\":\"[[[\"," + std::string("\"b\":") + nested(limit + 1, "[", "]") + "}", 15 + limit},
        {"{\"x\":" + nested(limit, "{\"k\":", "}").insert(limit * 5, "1") + "}", limit * 5 + 1},
    };
    for (const Row& row : rows) {
        // Cut to 40 characters because one row is 200,000 characters long.
        SCOPED_TRACE(row.text.substr(0, 40));
        try {
            engine::json::ParseText(row.text, "social/profile.json");
            ADD_FAILURE() << "read";
        } catch (const engine::json::ParseError& e) {
            EXPECT_EQ(e.Source(), "social/profile.json");
            EXPECT_EQ(e.BytePosition(), row.byte);
            // The 64 is spelled out here while the rows use kMaxNesting, so changing the limit
            // means changing this text too.
            EXPECT_NE(e.ParserMessage().find("nested deeper than 64"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
