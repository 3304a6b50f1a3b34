/*
 * Fixes the behaviour of LevelFile: the records Parse yields, the wording of its errors, lookup by
 * id, the exact text of Write, and Load from a resources folder. Most tests hand text straight to
 * Parse along with a source name, which shows up in error messages. Load takes no argument, so its
 * fixture sets up a temporary folder and an engine whose resources root points there. Tables of
 * named cases drive the record and error tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/levels/LevelFile.h"

namespace tumblix {
namespace {

// Leaves the other fields at their defaults, just as Parse must for a record that holds only an
// Id.
LevelInfo WithId(std::int32_t id) {
    LevelInfo level;
    level.Id = id;
    return level;
}

struct LoadCase {
    const char* name;
    const char* text;
    // Written in field order: Id, TubeCount, StarMoveTarget, Difficulty, BallList, SolveInfo; a
    // move is ballId, sourceTube, targetTube.
    std::vector<LevelInfo> expected;
};

// gtest prints this name when a case fails, in place of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

class LevelFileLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(LevelFileLoad, ReadsRecordsInFileOrder) {
    const LoadCase& c = GetParam();
    EXPECT_EQ(LevelFile::Parse(c.text, "Json/Levels"), c.expected);
}

// Parse takes the file as it stands. Absent keys leave zeros and empty lists, unknown keys are
// skipped together with whatever is nested in them, and the letter case of keys does not matter.
// It does not judge the content either: six tubes with a single BallList entry are read as
// written, with no empty lists added.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileLoad,
    testing::Values(
        LoadCase{"FullRecord",
                 R"([{"Id":3,"TubeCount":4,"StarMoveTarget":7,"Difficulty":2,
                      "BallList":[[0,1,0,1],[1,0,1,0]],
                      "SolveInfo":[{"ballId":1,"sourceTube":1,"targetTube":3}]}])",
                 {LevelInfo{3, 4, 7, 2, {{0, 1, 0, 1}, {1, 0, 1, 0}}, {{1, 1, 3}}}}},
        LoadCase{"WithoutSolveInfoTheSolutionIsEmpty",
                 R"([{"Id":1,"TubeCount":4,"BallList":[[0,0,1,1],[1,1,0,0]]}])",
                 {LevelInfo{1, 4, 0, 0, {{0, 0, 1, 1}, {1, 1, 0, 0}}, {}}}},
        LoadCase{"FewerBallListEntriesThanTubes",
                 R"([{"Id":1,"TubeCount":6,"BallList":[[2,2,2,2]]}])",
                 {LevelInfo{1, 6, 0, 0, {{2, 2, 2, 2}}, {}}}},
        LoadCase{"KeysInOtherLetterCases",
                 R"([{"id":5,"TUBECOUNT":5,"starMoveTarget":9,"difficulty":1,"balllist":[[4]],
                      "solveinfo":[{"BALLID":4,"SourceTube":1,"TARGETTUBE":2}]}])",
                 {LevelInfo{5, 5, 9, 1, {{4}}, {{4, 1, 2}}}}},
        LoadCase{"UnknownKeysIgnored",
                 R"([{"Id":2,"Name":"x","Extra":{"a":[1,2]},"TubeCount":4,
                      "SolveInfo":[{"ballId":0,"sourceTube":1,"targetTube":2,"note":"n"}]}])",
                 {LevelInfo{2, 4, 0, 0, {}, {{0, 1, 2}}}}},
        LoadCase{"MissingKeysAtDefaults",
                 R"([{}, {"SolveInfo":[{}]}])",
                 {LevelInfo{}, LevelInfo{0, 0, 0, 0, {}, {MoveInfo{}}}}},
        LoadCase{
            "FileOrderKept", R"([{"Id":9},{"Id":2},{"Id":5}])", {WithId(9), WithId(2), WithId(5)}},
        LoadCase{"EmptyArray", "[]", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileLookup, FirstDuplicateWinsAndMissingIdYieldsNone) {
    auto levels = LevelFile::Parse(
        R"([{"Id":1,"TubeCount":4},{"Id":2,"TubeCount":5},{"Id":2,"TubeCount":6}])", "x");
    const LevelInfo* two = LevelFile::FindLevel(levels, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->TubeCount, 5);
    // The result points into the vector itself, to the first of the two records with id 2, so it
    // is valid only while the vector lives and is not resized.
    EXPECT_EQ(two, &levels[1]);
    EXPECT_EQ(LevelFile::FindLevel(levels, 3), nullptr);
    EXPECT_EQ(LevelFile::MaxLevelId(levels), 2);
    // An empty list has no highest id and gives 0.
    EXPECT_EQ(LevelFile::MaxLevelId({}), 0);
}

struct ErrorCase {
    const char* name;
    const char* text;
    std::vector<std::string> parts;  // every part must appear in the message
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
    return out << c.name;
}

class LevelFileErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(LevelFileErrors, NameTheFileAndWhatIsWrong) {
    const ErrorCase& c = GetParam();
    // The message has to be inspected, so the exception is caught by hand. FAIL returns from the
    // test when Parse accepts the text.
    try {
        LevelFile::Parse(c.text, "levels/broken.json");
        FAIL() << "no error for " << c.text;
    } catch (const LevelFileError& e) {
        std::string message = e.what();
        // The quotes are part of the search: the name must appear quoted, exactly as it was passed
        // in.
        EXPECT_NE(message.find("\"levels/broken.json\""), std::string::npos) << message;
        for (const std::string& part : c.parts)
            EXPECT_NE(message.find(part), std::string::npos)
                << "missing '" << part << "' in: " << message;
    }
}

// Bytes count from 0 but lines and columns from 1: in the first case the closing brace is the
// tenth character, hence byte 9 and column 10. Paths count array elements from 0 and keep the
// spelling found in the file, so the second record's key is reported as [1].tubecount. Each case
// lists fragments, which leaves the rest of the message free to change.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileErrors,
    testing::Values(
        ErrorCase{"TrailingComma",
                  "[{\"Id\":1,}]",
                  {"is not valid JSON", "at byte 9 (line 1, column 10)", "syntax error"}},
        ErrorCase{"PositionOnLaterLine",
                  "[\n  {\"Id\":1},\n  {\"Id\": x}\n]",
                  {"is not valid JSON", "(line 3, column 10)", "invalid literal"}},
        ErrorCase{"EmptyText", "", {"is not valid JSON", "at byte 0", "unexpected end of input"}},
        ErrorCase{"TopLevelObject",
                  R"({"Id":1})",
                  {"is not a JSON array of level objects: the top level is an object"}},
        ErrorCase{"ElementNotObject",
                  R"([{"Id":1}, 7])",
                  {"is not a JSON array of level objects: element 1 is an integer"}},
        ErrorCase{"StringForInteger",
                  R"([{"Id":"one"}])",
                  {": key \"[0].Id\": expected an integer, found a string"}},
        ErrorCase{"FractionForInteger",
                  R"([{"Id":1},{"tubecount":4.5}])",
                  {": key \"[1].tubecount\": expected an integer, found a fractional number"}},
        ErrorCase{"TooLargeInteger", R"([{"Id":4294967296}])", {"does not fit"}},
        ErrorCase{"BallListNotNested",
                  R"([{"BallList":[1,2]}])",
                  {"key \"[0].BallList[0]\": expected an array, found an integer"}},
        ErrorCase{"BadMoveField",
                  R"([{"SolveInfo":[{"sourceTube":null}]}])",
                  {"key \"[0].SolveInfo[0].sourceTube\": expected an integer, found null"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileWrite, OneCompactObjectPerLineInFieldOrderAndRoundTrips) {
    std::vector<LevelInfo> levels = {
        LevelInfo{1, 4, 5, 3, {{0, 1, 0, 1}, {1, 0, 1, 0}}, {{1, 1, 3}, {0, 2, 3}}},
        LevelInfo{2, 5, 0, 0, {}, {}},
    };
    const std::string text = LevelFile::Write(levels);
    // Fields at zero and empty lists are written out too, so every record has the same keys. A
    // comma follows each record but the last, and each record keeps to its own line.
    EXPECT_EQ(text,
              "[\n"
              "{\"Id\":1,\"TubeCount\":4,\"StarMoveTarget\":5,\"Difficulty\":3,"
              "\"BallList\":[[0,1,0,1],[1,0,1,0]],\"SolveInfo\":[{\"ballId\":1,\"sourceTube\":1,"
              "\"targetTube\":3},{\"ballId\":0,\"sourceTube\":2,\"targetTube\":3}]},\n"
              "{\"Id\":2,\"TubeCount\":5,\"StarMoveTarget\":0,\"Difficulty\":0,\"BallList\":[],"
              "\"SolveInfo\":[]}\n"
              "]\n");
    // Reading the text back must give equal records, including the second one with its zeros and
    // empty lists.
    EXPECT_EQ(LevelFile::Parse(text, "x"), levels);
    // No records still make a valid array, with each bracket on a line of its own.
    EXPECT_EQ(LevelFile::Write({}), "[\n]\n");
}

}  // namespace
}  // namespace tumblix

namespace tumblix {
namespace {

class LevelFileResource : public testing::Test {
  protected:
    // Runs after the members are built, so the engine is created before its folder exists; the
    // folder only has to be there once a test writes to it.
    void SetUp() override { std::filesystem::create_directories(root_ / "Json"); }
    // Both tests use the same path when they run in one process, so a Levels.json left behind
    // would spoil the test that needs it missing.
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Must stay above engine_, whose description reads it during construction. The process id
    // keeps test programs that run at the same time in separate folders.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("tumblix-levelfile-" + std::to_string(::getpid()));
    engine::Engine engine_{engine::EngineDesc{.resourcesRoot = root_}};
};

TEST_F(LevelFileResource, LoadsJsonLevelsFromTheResourcesFolder) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(root_ / "Json" / "Levels.json") << R"([{"Id":1,"TubeCount":4},{"Id":2}])";
    const auto levels = LevelFile::Load();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].TubeCount, 4);
    EXPECT_EQ(levels[1].Id, 2);
}

TEST_F(LevelFileResource, MissingOrBrokenResourceNamesIt) {
    engine::LogCapture capture;  // the resources log the missing path; keep it off the output
    // The inner handler checks the message and the macro checks that the exception reaches it, so
    // the test fails both for a wrong text and for no error.
    EXPECT_THROW(
        {
            try {
                LevelFile::Load();
            } catch (const LevelFileError& e) {
                EXPECT_NE(std::string(e.what()).find("\"Json/Levels\" cannot be loaded"),
                          std::string::npos)
                    << e.what();
                // Without this the handler would swallow the exception and the macro would report
                // that none was thrown.
                throw;
            }
        },
        LevelFileError);
    // The file turns up only after a load has failed, so the second Load must look at the folder
    // again and not repeat the earlier result. This time the error has to speak of the JSON, not
    // of a resource that cannot be loaded.
    std::ofstream(root_ / "Json" / "Levels.json") << "[{";
    try {
        LevelFile::Load();
        FAIL() << "no error";
    } catch (const LevelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("Level file \"Json/Levels\" is not valid JSON"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace tumblix
