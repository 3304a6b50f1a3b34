#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/ui/Viewport.h"
#include "tests/app/RunProgram.h"

namespace {

using engine::Rgba8;
using tumblix::DemoScene;
using tumblix::test::RunProgram;
using tumblix::test::TempDir;
using tumblix::test::VirtualDisplay;

const std::string kTumblix = std::string(TUMBLIX_BIN_DIR) + "/tumblix";

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

struct ShotCase {
    std::string name;
    bool window;  // through the SDL window under Xvfb; else the headless offscreen renderer
    int width, height;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class DemoScreenshot : public testing::TestWithParam<ShotCase> {};

// Renders the demonstration scene, takes a screenshot with the game's own flag and looks at the
// pixels where the button (a procedural shape) and the bottom ball (an emoji) are drawn.
TEST_P(DemoScreenshot, ShowsTheButtonShapeAndTheEmojiBallWhereTheyBelong) {
    const ShotCase& c = GetParam();
    std::map<std::string, std::string> env;
    std::unique_ptr<VirtualDisplay> display;
    std::vector<std::string> argv = {kTumblix, "--scene", "Demo"};
    if (c.window) {
        if (VirtualDisplay::XvfbPath().empty()) {
            GTEST_SKIP()
                << "Xvfb is not installed (apt-get install xvfb): the window is not tested";
        }
        display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(display->ok()) << display->why();
        env["DISPLAY"] = display->display();
        // In sanitizer builds: the GL driver SDL loads for the X11 window leaks a few bytes
        // and is unloaded before the leak check, so no suppression can name it. The same code
        // runs leak-checked in the headless rows.
        env["ASAN_OPTIONS"] = "detect_leaks=0";
    } else {
        argv.push_back("--headless");
        env["DISPLAY"] = "";  // no display at all: the offscreen renderer needs none
    }
    TempDir dir;
    std::string shot = dir / "demo.png";
    argv.insert(argv.end(),
                {"--data-dir", dir / "data", "--width", std::to_string(c.width), "--height",
                 std::to_string(c.height), "--frames", "20", "--screenshot", shot});
    auto run = RunProgram(argv, env);
    ASSERT_EQ(run.status, 0) << run.output;

    std::string error;
    auto png = engine::sdl::PngFile::Load(shot, error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->width(), c.width);
    ASSERT_EQ(png->height(), c.height);

    // World to PNG pixels (rows from the top) through the same fit as the game's camera.
    engine::Viewport vp{.windowWidth = float(c.width), .windowHeight = float(c.height)};
    auto at = [&](float wx, float wy) {
        engine::Vec3 s = vp.WorldToScreen({wx, wy, 0});
        return png->At(static_cast<int>(s.x), c.height - 1 - static_cast<int>(s.y));
    };

    // The button's left part, clear of its caption: the button colour.
    Rgba8 button = at(-DemoScene::kButtonWidth / 2 + 40, DemoScene::kButtonY);
    EXPECT_NEAR(button.r, DemoScene::kButtonRgb[0], 8);
    EXPECT_NEAR(button.g, DemoScene::kButtonRgb[1], 8);
    EXPECT_NEAR(button.b, DemoScene::kButtonRgb[2], 8);

    // The middle of the bottom ball: the red apple.
    float ballY = DemoScene::kTubeY - DemoScene::kTubeHeight / 2 + 30 + DemoScene::kSlot / 2;
    Rgba8 apple = at(DemoScene::kTubeX, ballY);
    EXPECT_GT(apple.r, 170) << int(apple.r) << "," << int(apple.g) << "," << int(apple.b);
    EXPECT_LT(apple.g, 110);
    EXPECT_LT(apple.b, 110);

    // Far from everything: the camera's background, and the screenshot is opaque.
    Rgba8 corner = png->At(2, 2);
    EXPECT_EQ(corner, (Rgba8{24, 30, 52, 255}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoScreenshot,
                         testing::Values(ShotCase{"headless_portrait", false, 540, 960},
                                         ShotCase{"headless_wide", false, 900, 700},
                                         ShotCase{"window_portrait", true, 540, 960},
                                         ShotCase{"window_small", true, 360, 640}),
                         [](const auto& info) { return info.param.name; });

// A screenshot the disk cannot take (files capped at 20 KB for the run, the way a full disk
// refuses the write) fails the run with exit 1 and an error naming the file, and leaves no
// partial picture; a flag or a script line alike.
TEST(Screenshot, AFailedWriteFailsTheRunAndLeavesNoPartialFile) {
    TempDir dir;
    const std::string shot = dir / "shot.png";
    Write(dir / "run.txt", "wait 0.1\nscreenshot " + shot + "\nquit\n");
    const std::vector<std::vector<std::string>> runs = {
        {"--frames", "3", "--screenshot", shot},
        {"--script", dir / "run.txt"},
    };
    for (const auto& flags : runs) {
        SCOPED_TRACE(flags.front());
        std::string command = "trap '' XFSZ; ulimit -f 20; exec \"$0\" --headless --scene Demo";
        command += " --data-dir '" + (dir / "data") + "'";
        for (const std::string& flag : flags) command += " '" + flag + "'";
        auto run = RunProgram({"/bin/sh", "-c", command, kTumblix}, {{"DISPLAY", ""}});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("cannot write " + shot), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("written to"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(shot));
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("shot.png"))
                left.push_back(entry.path());
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

}  // namespace
