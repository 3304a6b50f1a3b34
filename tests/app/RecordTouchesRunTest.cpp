#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/PngFile.h"
#include "tests/app/RunProgram.h"

namespace {

using tumblix::test::RunProgram;
using tumblix::test::TempDir;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";

// Level 1 on a fresh data folder: a drag from tube 1 to tube 4 starts at 1.5 s (frame 90) and
// takes 8 frames; frame 95 is mid-drag, frame 150 long after the release.
constexpr const char* kScript = "wait 1.5\ndrag 1 4\nwait 1\nquit\n";

class RecordTouchesRun : public testing::Test {
  protected:
    // Pixels of frame `frame` of a headless run, with or without the flag.
    std::vector<engine::Rgba8> Frame(int frame, bool record) {
        TempDir dir;
        const std::string script = dir / "drag.txt";
        std::ofstream(script) << kScript;
        const std::string shot = dir / "shot.png";
        std::vector<std::string> argv = {kTumblix,
                                         "--headless",
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         dir / "data",
                                         "--script",
                                         script,
                                         "--loading-duration",
                                         "0.1",
                                         "--frames",
                                         std::to_string(frame),
                                         "--screenshot",
                                         shot};
        if (record) argv.push_back("--record-touches");
        const auto run = RunProgram(argv, {{"DISPLAY", ""}});
        EXPECT_EQ(run.status, 0) << run.output;
        std::string error;
        auto png = engine::sdl::PngFile::Load(shot, error);
        EXPECT_TRUE(png) << error;
        std::vector<engine::Rgba8> pixels;
        if (!png) return pixels;
        for (int y = 0; y < png->height(); ++y)
            for (int x = 0; x < png->width(); ++x) pixels.push_back(png->At(x, y));
        return pixels;
    }
    static int Differing(const std::vector<engine::Rgba8>& a, const std::vector<engine::Rgba8>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
        return n;
    }
};

// The only difference the flag makes is the hand, and only while the press lasts.
TEST_F(RecordTouchesRun, TheHandShowsMidDragAndIsGoneAfterTheRelease) {
    const int midDrag = Differing(Frame(95, true), Frame(95, false));
    // The hand is 180 reference pixels, about 90 x 90 window pixels at 540 x 960.
    EXPECT_GT(midDrag, 2000);
    EXPECT_EQ(Differing(Frame(150, true), Frame(150, false)), 0);
}

}  // namespace
