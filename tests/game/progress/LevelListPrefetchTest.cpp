// The level file read beside the start-up: what the level manager takes from it is what its own
// reading gives (levels, skipped-level lines, errors), and the reading on several threads keeps
// the file's order.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/resources/Resources.h"
#include "game/core/DataManager.h"
#include "game/levels/LevelFile.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelListPrefetch.h"
#include "game/progress/LevelManager.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix {
namespace {

namespace fs = std::filesystem;

// A sound level of four tubes, won in three moves; `broken` gives it a fifth ball in tube 1.
LevelInfo Level(std::int32_t id, bool broken = false) {
    LevelInfo level;
    level.Id = id;
    level.TubeCount = 4;
    level.StarMoveTarget = 4;
    level.BallList = {{0, 0, 0, 1}, {1, 1, 1, 0}};
    if (broken) level.BallList = {{0, 0, 0, 1, 1}, {1, 1, 0}};
    level.SolveInfo = {{1, 1, 3}, {0, 2, 1}, {1, 3, 2}};
    return level;
}

// 300 levels: every 37th has five balls in a tube, and ids 100 and 250 come twice.
std::vector<LevelInfo> ManyLevels() {
    std::vector<LevelInfo> levels;
    for (std::int32_t id = 1; id <= 300; ++id) levels.push_back(Level(id, id % 37 == 0));
    levels[150].Id = 100;
    levels[280].Id = 250;
    return levels;
}

TEST(LevelFileReadPlayable, SeveralThreadsGiveTheSameLevelsAndLinesInFileOrder) {
    const std::string text = LevelFile::Write(ManyLevels());
    const LevelFile::PlayableLevels one = LevelFile::ReadPlayable(text, "Json/Levels", 1);
    ASSERT_EQ(one.skipped.size(), 10u);  // 8 with five balls, 2 repeated ids
    for (unsigned threads : {2u, 3u, 4u, 16u}) {
        const LevelFile::PlayableLevels many =
            LevelFile::ReadPlayable(text, "Json/Levels", threads);
        EXPECT_EQ(many.levels, one.levels) << threads << " threads";
        EXPECT_EQ(many.skipped, one.skipped) << threads << " threads";
    }
    // And ParsePlayable logs exactly those lines.
    engine::LogCapture capture;
    EXPECT_EQ(LevelFile::ParsePlayable(text, "Json/Levels"), one.levels);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), one.skipped);
}

// Large files are read in pieces cut before a line that starts with '{'. Whatever the layout, the
// result (or the error) is that of the reading in order, also when a cut falls inside a level.
std::string WholeFile(std::size_t count) {
    std::vector<LevelInfo> levels;
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::int32_t>(i + 1);
        levels.push_back(Level(id, id % 41 == 0));
    }
    return LevelFile::Write(levels);
}

std::string ReplaceEvery(std::string text, const std::string& from, const std::string& to,
                         std::size_t every) {
    std::size_t seen = 0;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        if (seen++ % every != 0) continue;
        text.replace(at, from.size(), to);
    }
    return text;
}

// Eight lines of an unknown key's objects, each far longer than a level.
std::string LongLines() {
    std::string lines;
    for (int i = 0; i < 8; ++i) lines += "\n{\"a\":[" + std::string(300, '7') + "]},";
    return lines + "\n";
}

// Each case makes its file when it runs: the files are large, and building them while the test
// program starts would cost every other test of the program that time.
struct LayoutCase {
    const char* name;
    std::string (*make)();
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LevelFileReadInPieces : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LevelFileReadInPieces, GivesWhatTheReadingInOrderGives) {
    const std::string text = GetParam().make();
    ASSERT_GT(text.size(), 256u * 1024) << "large enough to be cut";
    std::string orderError;
    LevelFile::PlayableLevels inOrder;
    try {
        inOrder = LevelFile::ReadPlayable(text, "Json/Levels", 1);
    } catch (const LevelFileError& e) {
        orderError = e.what();
    }
    for (unsigned threads : {2u, 4u, 7u}) {
        try {
            const LevelFile::PlayableLevels pieces =
                LevelFile::ReadPlayable(text, "Json/Levels", threads);
            EXPECT_TRUE(orderError.empty())
                << threads << " threads read a file that fails: " << orderError;
            EXPECT_EQ(pieces.levels, inOrder.levels) << threads << " threads";
            EXPECT_EQ(pieces.skipped, inOrder.skipped) << threads << " threads";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.what(), orderError) << threads << " threads";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LevelFileReadInPieces,
    ::testing::Values(
        LayoutCase{"OneLevelPerLine", [] { return WholeFile(4000); }},
        // Lines starting with '{' inside levels (an unknown key's objects): a few, so that the
        // cuts still fall between levels, and many, so that they fall inside levels.
        LayoutCase{"SomeObjectsStartingLinesInsideLevels",
                   [] {
                       return ReplaceEvery(WholeFile(4000),
                                           "{\"Id\":", "{\"Note\":\n{\"a\":[1,\n{}]},\"Id\":", 3);
                   }},
        LayoutCase{"ManyObjectsStartingLinesInsideLevels",
                   [] {
                       return ReplaceEvery(WholeFile(2000), "{\"Id\":",
                                           "{\"Note\":[" + LongLines() + "{}],\"Id\":", 1);
                   }},
        // Keys in other letter cases, and a few not in plain form (an escape): read by the
        // document.
        LayoutCase{"OtherSpellingsAndAnEscape",
                   [] {
                       return ReplaceEvery(
                           ReplaceEvery(WholeFile(4000), "\"TubeCount\"", "\"tubecount\"", 5),
                           "{\"Id\":3000,", "{\"Id\":3000,\"N\":\"a\\nb\",", 1);
                   }},
        // Indented, with the objects' braces at the start of no line.
        LayoutCase{"Indented", [] { return ReplaceEvery(WholeFile(4000), "\n{", "\n  {", 1); }},
        // Cut short in the middle, and a level of the wrong type late in the file.
        LayoutCase{"CutShort", [] { return WholeFile(4000).substr(0, 300 * 1024); }},
        LayoutCase{
            "AWrongTypeLate",
            [] { return ReplaceEvery(WholeFile(4000), "{\"Id\":3900,", "{\"Id\":\"x\",", 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelListPrefetchTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "Json");
        Restart(test::TestEngineDesc(dir));
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteLevelFile(const std::string& text) const {
        std::ofstream(dir / "Json/Levels.json", std::ios::binary) << text;
    }

    // Starts the store and the level manager and waits for it to be ready.
    LevelManager* StartManagers() {
        DataManager::Instance()->AddDataType<LevelData>("LevelData");
        LevelManager* levels = LevelManager::Instance();
        EXPECT_TRUE(AdvanceUntil([&] { return levels->IsReady(); }, 1.0));
        return levels;
    }

    const fs::path dir =
        fs::temp_directory_path() /
        ("tumblix-prefetch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(LevelListPrefetchTest, TheManagerTakesTheLevelsAndLogsTheSkippedOnesOnce) {
    const std::string text = LevelFile::Write(ManyLevels());
    WriteLevelFile("\xEF\xBB\xBF" + text);  // a byte order mark is dropped as by LoadText
    const LevelFile::PlayableLevels expected = LevelFile::ReadPlayable(text, "Json/Levels", 1);

    LevelListPrefetch::Start(LevelFile::kResourcePath);
    ASSERT_NE(engine().Service<LevelListPrefetch>(), nullptr);
    log().Clear();
    LevelManager* levels = StartManagers();
    // A file this large comes in two steps: its first levels, then the rest a few frames later.
    levels->CompleteLevelList(true);
    EXPECT_EQ(levels->levelInfoList, expected.levels);
    EXPECT_EQ(log().Texts(engine::LogLevel::Error), expected.skipped);
    EXPECT_EQ(engine().Service<LevelListPrefetch>(), nullptr) << "taken once";
}

TEST_F(LevelListPrefetchTest, AnUnreadableFileGivesTheManagersOwnError) {
    WriteLevelFile("[{\"Id\":1,\"TubeCount\":4,");  // cut short
    LevelListPrefetch::Start(LevelFile::kResourcePath);
    LevelManager* levels = StartManagers();
    EXPECT_TRUE(levels->levelInfoList.empty());
    const std::vector<std::string> errors = log().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LevelManager :: LoadData :: Exception --> Level file "
                             "\"Json/Levels\" is not valid JSON"),
              std::string::npos)
        << errors[0];
}

TEST_F(LevelListPrefetchTest, WithoutAFileNothingStartsAndTheManagerReportsItMissing) {
    LevelListPrefetch::Start(LevelFile::kResourcePath);
    EXPECT_EQ(engine().Service<LevelListPrefetch>(), nullptr);
    EXPECT_TRUE(log().Lines().empty()) << "the missing file is reported by the manager only";
    LevelManager* levels = StartManagers();
    EXPECT_TRUE(levels->levelInfoList.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the level file Json/Levels is missing"));
}

TEST_F(LevelListPrefetchTest, APrefetchOfAnotherPathIsNotTaken) {
    WriteLevelFile(LevelFile::Write({Level(1), Level(2)}));
    std::ofstream(dir / "Json/Other.json") << LevelFile::Write({Level(7)});
    LevelListPrefetch::Start("Json/Other");
    LevelManager* levels = StartManagers();
    ASSERT_EQ(levels->levelInfoList.size(), 2u);
    EXPECT_EQ(levels->levelInfoList[1].Id, 2);
}

}  // namespace
}  // namespace tumblix
