/*
 * Runs LevelFile::Parse and ParseDocument over the same unusual inputs and demands one outcome
 * from both. Outcome turns either the records or the exception into a string, so a single
 * comparison covers results and messages alike. No expected result is written down: a case proves
 * that the two readings agree, not that their shared answer is right. A new case therefore needs
 * only a name and a text.
 */
#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/LevelFile.h"

namespace tumblix {
namespace {

// Parse reads the plain form of the file from the parser's events and hands anything else to
// ParseDocument; both must agree on every input, in the records or in the error message.
struct Odd {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Owns its text, because the deep nesting case builds it at run time.
    std::string text;
};

// Lets a failure show the case by name; without it gtest would print the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Odd& c) {
    return out << c.name;
}

// The records, or the error message prefixed so that it never equals a list's print.
std::string Outcome(std::vector<LevelInfo> (*parse)(std::string_view, std::string_view),
                    std::string_view text) {
    try {
        // Writing the records back gives one string that holds every written field. Both readings
        // get the same file name, since error messages quote it and would otherwise differ.
        return LevelFile::Write(parse(text, "odd.json"));
    } catch (const LevelFileError& e) {
        return std::string("error: ") + e.what();
    } catch (const std::exception& e) {
        // Other exceptions get a prefix of their own, so two readings that fail with the same
        // words but different exception types still disagree.
        return std::string("other exception: ") + e.what();
    }
}

class LevelFileReading : public testing::TestWithParam<Odd> {};

TEST_P(LevelFileReading, AgreesWithTheDocumentReading) {
    const Odd& c = GetParam();
    EXPECT_EQ(Outcome(&LevelFile::Parse, c.text), Outcome(&LevelFile::ParseDocument, c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileReading,
    testing::Values(
        Odd{"KeysInOtherCase",
            R"([{"iD":1,"tubecount":5,"BALLLIST":[[1,2],[]],"solveinfo":[{"BallId":3,"SOURCETUBE":1,"targettube":2}]}])"},
        Odd{"EscapedKeys", R"([{"\u0049d":4,"Tube\u0043ount":6}])"},
        Odd{"UnknownNestedValues",
            R"([{"Id":1,"x":{"a":[1,{"b":[]}],"c":null},"y":[[],[[3]],{"Id":9}],"z":"s",
                 "SolveInfo":[{"ballId":2,"note":{"k":[1,2]},"w":[{"ballId":7}],"f":1.5,"t":true}],
                 "big":18446744073709551615,"neg":-9223372036854775808,"flt":-1.5e-3}])"},
        Odd{"UnknownKeyLikeAFieldWithExtraLetters", R"([{"Ids":"x","TubeCount2":[],"ballId":{}}])"},
        Odd{"MissingKeys", R"([{},{"SolveInfo":[]},{"SolveInfo":[{}]},{"BallList":[]}])"},
        Odd{"NegativeAndLimitIntegers",
            R"([{"Id":-2147483648,"TubeCount":2147483647,"BallList":[[-1,0,2147483647]]}])"},
        Odd{"IntegerOutOfRange", R"([{"Id":2147483648}])"},
        Odd{"NegativeOutOfRange", R"([{"Id":-2147483649}])"},
        Odd{"BallOutOfRange", R"([{"BallList":[[1,4294967296]]}])"},
        Odd{"MoveFieldOutOfRange", R"([{"SolveInfo":[{"targetTube":-3000000000}]}])"},
        Odd{"FloatForInteger", R"([{"Id":1.0}])"},
        Odd{"StringInBallList", R"([{"BallList":[["1"]]}])"},
        Odd{"ObjectAsBallList", R"([{"BallList":{}}])"},
        Odd{"ArrayAsMove", R"([{"SolveInfo":[[1,2,3]]}])"},
        Odd{"NullAsSolveInfo", R"([{"SolveInfo":null}])"},
        Odd{"DuplicateKeyLastWins", R"([{"Id":1,"TubeCount":4,"Id":2}])"},
        Odd{"DuplicateKeyWithBadFirstValue", R"([{"Id":"x","Id":3}])"},
        Odd{"DuplicateInOtherCase", R"([{"Id":1,"id":2,"Id":3}])"},
        Odd{"DuplicateMoveKey", R"([{"SolveInfo":[{"ballId":1,"BALLID":2}]}])"},
        Odd{"LevelKeyAfterMoves", R"([{"SolveInfo":[{"ballId":1}],"ballId":5,"Id":2}])"},
        Odd{"ElementNotObject", R"([{"Id":"bad"},[]])"}, Odd{"TopLevelObject", R"({"Id":1})"},
        Odd{"TopLevelScalar", "7"},
        Odd{"ByteOrderMarkAndWhiteSpace", "\xEF\xBB\xBF \n[ {\"Id\" : 1 } ,\t{ } ]\r\n"},
        Odd{"TrailingText", R"([{"Id":1}] x)"}, Odd{"SecondValue", R"([] [])"},
        Odd{"Unterminated", R"([{"Id":1},)"}, Odd{"BadLiteralInUnknownValue", R"([{"x":[tru]}])"},
        Odd{"InvalidUtf8InKey", "[{\"I\xFF\":1}]"}, Odd{"Empty", ""},
        Odd{"Utf8AndEscapesInUnknownStrings",
            "[{\"Id\":1,\"name\":\"caf\xC3\xA9 \\\"q\\\" \\u00e9\",\"n\":\"\x7F\"}]"},
        Odd{"ControlCharacterInString", "[{\"x\":\"a\tb\"}]"}, Odd{"LeadingZero", R"([{"Id":01}])"},
        Odd{"LeadingZeroInUnknown", R"([{"x":00}])"},
        Odd{"MinusZeroAndLoneMinus", R"([{"Id":-0},{"x":-}])"},
        Odd{"ExponentForInteger", R"([{"Id":1e2}])"}, Odd{"ExponentInUnknown", R"([{"x":2E-3}])"},
        Odd{"TrailingComma", R"([{"Id":1},])"}, Odd{"TrailingCommaInObject", R"([{"Id":1,}])"},
        Odd{"MissingColon", R"([{"Id" 1}])"},
        Odd{"DeepUnknownNesting",
            "[{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}]"},
        Odd{"TruncatedLiteral", R"([{"x":nul)"}, Odd{"TruncatedString", R"([{"Id":1,"x":"ab)"},
        Odd{"EmptyArraysAndKeys", R"([{"":1,"BallList":[[],[]],"SolveInfo":[]}])"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumblix
