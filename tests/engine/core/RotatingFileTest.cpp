/*
 * Checks a log file that is moved aside when it reaches its size limit, with a fixed number of
 * older files kept. The current file has the plain path, and older ones add .1, .2 and so on, the
 * highest being the oldest. The tests write numbered lines, close the file, read all the kept
 * files back in order of age and compare the result with the newest lines written. The same limits
 * are then checked across two runs and through the log's own file sink.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RotatingFile.h"
#include "tests/harness/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::RotatingFile;
using engine::RotatingFileSettings;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

fs::path Numbered(const fs::path& path, int n) {
    return fs::path(path.string() + "." + std::to_string(n));
}

// The lines of the kept files, oldest first, and their total size.
std::vector<std::string> KeptLines(const fs::path& path, int keptFiles, std::uintmax_t& bytes) {
    std::vector<std::string> lines;
    bytes = 0;
    // Counts down because a higher number means an older file; 0 stands for the current file
    // without a number.
    for (int n = keptFiles; n >= 0; --n) {
        const fs::path file = n == 0 ? path : Numbered(path, n);
        // Before enough rotations have happened the higher numbers do not exist yet.
        if (!fs::exists(file)) continue;
        bytes += fs::file_size(file);
        for (std::string& line : Lines(file)) lines.push_back(std::move(line));
    }
    return lines;
}

std::string LineNumber(int i, std::size_t length) {
    std::string line = "line " + std::to_string(i) + " ";
    // Pads with dots to the wanted length. The max keeps a short length from cutting off the
    // number, which the order check relies on.
    line.resize(std::max(length, line.size()), '.');
    return line;
}

struct RotationCase {
    const char* name;
    RotatingFileSettings settings;
    int lines;
    std::size_t lineLength;
};

class RotatingFileCases : public ::testing::TestWithParam<RotationCase> {};

// Whatever the limits, the files stay within their total, no file beyond the kept ones exists,
// and what they hold is the newest lines, in order, ending with the last one written.
TEST_P(RotatingFileCases, KeepTheNewestLinesWithinTheBoundedTotal) {
    const RotationCase& c = GetParam();
    tumblix::test::TempDir dir;
    // The logs directory does not exist yet; opening the file has to create it.
    const fs::path path = dir / "logs" / "events.jsonl";
    {
        RotatingFile file(path, c.settings);
        ASSERT_TRUE(file.ok());
        for (int i = 0; i < c.lines; ++i) ASSERT_TRUE(file.AppendLine(LineNumber(i, c.lineLength)));
    }
    std::uintmax_t bytes = 0;
    const std::vector<std::string> kept = KeptLines(path, c.settings.keptFiles, bytes);
    // The newline counts towards the size.
    const std::uintmax_t oneLine = c.lineLength + 1;
    // A line longer than the limit is still written whole, so one file may be as large as that
    // line. With a limit of 50 and lines of 80 characters, the three files may hold 3 * 81 = 243
    // bytes.
    EXPECT_LE(bytes, (c.settings.keptFiles + 1) * std::max(c.settings.maxBytes, oneLine));
    EXPECT_FALSE(fs::exists(Numbered(path, c.settings.keptFiles + 1)));
    ASSERT_FALSE(kept.empty());
    // Lines are numbered from 0, so if 49 of 500 are kept, the first must be number 451. A gap or
    // a wrong order fails at the first line that differs.
    const int first = c.lines - static_cast<int>(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        ASSERT_EQ(kept[k], LineNumber(first + static_cast<int>(k), c.lineLength)) << "line " << k;
    // Nothing that fits is dropped: each earlier file holds as many lines as fit (one at least).
    const std::uintmax_t perFile = std::max<std::uintmax_t>(1, c.settings.maxBytes / oneLine);
    // The current file may have just been started, so it counts for one line. With a limit of 1000
    // and 41 bytes a line, 24 fit in a file, so two kept files give at least 49. When fewer lines
    // were written than that, none may be missing.
    EXPECT_GE(kept.size(), std::min<std::uintmax_t>(c.lines, c.settings.keptFiles * perFile + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RotatingFileCases,
    ::testing::Values(RotationCase{"UnderTheLimit", {.maxBytes = 10000, .keptFiles = 2}, 50, 40},
                      RotationCase{"ManyRotations", {.maxBytes = 1000, .keptFiles = 2}, 500, 40},
                      RotationCase{"OneKeptFile", {.maxBytes = 512, .keptFiles = 1}, 300, 30},
                      RotationCase{"NoKeptFile", {.maxBytes = 400, .keptFiles = 0}, 100, 30},
                      RotationCase{
                          "LinesLongerThanTheLimit", {.maxBytes = 50, .keptFiles = 2}, 20, 80}),
    [](const ::testing::TestParamInfo<RotationCase>& info) {
        return std::string(info.param.name);
    });

TEST(RotatingFile, AFileGrownByAnEarlierRunIsRotatedAtOpenAndAppendsGoOnAcrossRuns) {
    tumblix::test::TempDir dir;
    const fs::path path = dir / "tumblix.log";
    // 5000 characters and a newline make 5001 bytes, well over the limit of 1000 used below.
    std::ofstream(path) << std::string(5000, 'x') << '\n';
    const RotatingFileSettings settings{.maxBytes = 1000, .keptFiles = 1};
    {
        RotatingFile file(path, settings);
        ASSERT_TRUE(file.AppendLine("first run"));
    }
    EXPECT_EQ(fs::file_size(Numbered(path, 1)), 5001u) << "the old file is kept whole, aside";
    {
        // The current file is still far below the limit, so opening it again appends and neither
        // rotates nor empties it.
        RotatingFile file(path, settings);
        ASSERT_TRUE(file.AppendLine("second run"));
    }
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"first run", "second run"}));
}

TEST(RotatingFile, TheLogFileSinkRotates) {
    tumblix::test::TempDir dir;
    const fs::path path = dir / "tumblix.log";
    // A negative number would mean that the sink could not be added.
    const int sink = engine::Log::AddFileSink(path.string(), {.maxBytes = 2000, .keptFiles = 1});
    ASSERT_GE(sink, 0);
    for (int i = 0; i < 400; ++i)
        engine::Log::Info("a line of the log, number " + std::to_string(i));
    // Removed before the files are read, so nothing more is written to them while they are
    // measured.
    engine::Log::RemoveSink(sink);
    std::uintmax_t bytes = 0;
    const std::vector<std::string> kept = KeptLines(path, 1, bytes);
    // The current file and one kept file, 2000 bytes each.
    EXPECT_LE(bytes, 4000u);
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.back().find("number 399"), std::string::npos) << kept.back();
}

}  // namespace
