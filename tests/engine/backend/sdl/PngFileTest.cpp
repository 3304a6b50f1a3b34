/*
 * Round-trips pictures through real files in a temporary directory and checks how loading fails.
 * Saving and loading both report through a caller's error string, and a refused load returns no
 * picture and leaves the path and the reason in that string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/backend/sdl/PngFile.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

namespace fs = std::filesystem;
using engine::sdl::PngFile;

TEST(PngFile, APictureSavedReadsBackTheSame) {
    TempDir dir;
    engine::PixelBuffer picture(3, 2);
    picture.Set(0, 0, {255, 0, 0, 255});
    picture.Set(2, 1, {0, 0, 255, 128});
    std::string error;
    // Nothing here creates the shots directory, so Save has to make missing parents itself.
    const std::string path = (dir / "shots" / "a.png").string();
    ASSERT_TRUE(PngFile::Save(picture, path, error)) << error;
    const auto read = PngFile::Load(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->At(0, 0), picture.At(0, 0));
    EXPECT_EQ(read->At(2, 1), picture.At(2, 1));
}

// A picture path that holds a pipe, a device or a file over the limit is refused at once with
// the path and the reason, as every file the game reads.
TEST(PngFile, LoadRefusesWhatIsNoRegularPictureFileWithinTheLimit) {
    // The text of each case is also the reason looked for in the error. Opening a pipe without a
    // writer would block, and reading /dev/zero would never end.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"larger than the limit",
         [](const fs::path& p) {
             std::ofstream(p) << "x";
             // Resizing puts the file one byte over the limit without writing that much data.
             fs::resize_file(p, PngFile::kMaxPictureBytes + 1);
         }},
    };
    for (const auto& [why, make] : cases) {
        SCOPED_TRACE(why);
        TempDir dir;
        const fs::path file = dir / "Sprites" / "ball.png";
        fs::create_directories(file.parent_path());
        make(file);
        std::string error;
        EXPECT_FALSE(PngFile::Load(file.string(), error).has_value());
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tumblix::test
