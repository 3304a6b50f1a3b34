/*
 * Drives the loading screen frame by frame and checks its progress value, label, bar, finished
 * flag and switch to the next scene. SetUp registers both scenes and loads "Loading", whose
 * builder fills the pointers the tests use. Each test then advances time, sets isReady by hand
 * where it needs the start-up done, and reads the screen or the captured event lines. The ratio
 * itself is checked last through the static ProgressFor, which needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/startup/InitializeGame.h"
#include "game/startup/LoadingUI.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::InitializeGame;
using tumblix::LoadingUI;

// Turns each custom event into one line, the name followed by " key=value" for each parameter, so
// a test can compare whole events as text. Values are read with std::get<std::string>, so they
// have to be held as strings.
class Events final : public tumblix::LoggerBase {
  public:
    Events() : LoggerBase("Events") {}
    void LogCustom(std::string_view name, const tumblix::LogParameters* parameters) override {
        std::string line(name);
        if (parameters) {
            for (const auto& [key, value] : *parameters)
                line += " " + key + "=" + std::get<std::string>(value);
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// A loading screen whose start-up object stays switched off, so the test decides when it is
// ready; "GameScene" is an empty scene here.
class LoadingUITest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        // The logger is a fixture member, so it is still alive when TearDown shuts the engine
        // down.
        tumblix::LogManager::AddLogger(events);
        engine::Scenes::Register("GameScene", [] {});
        engine::Scenes::Register("Loading", [this] {
            engine::SceneObject* root = engine::CreateObject("Loading");
            initializer = root->AddComponent<InitializeGame>();
            initializer->SetEnabled(false);
            screen = root->AddComponent<LoadingUI>();
            screen->initializer = initializer;
            screen->loadingDuration = 2.0f;
            screen->progressText =
                engine::CreateObject("Percent", root)->AddComponent<engine::Text>();
            screen->appVersion =
                engine::CreateObject("Version", root)->AddComponent<engine::Text>();
            screen->progessImage = engine::CreateObject("Bar", root)->AddComponent<engine::Image>();
        });
        engine::Scenes::LoadNow("Loading");
    }
    bool Switched() const { return engine::Scenes::ActiveName() == "GameScene"; }

    std::shared_ptr<Events> events = std::make_shared<Events>();
    InitializeGame* initializer = nullptr;
    LoadingUI* screen = nullptr;
};

TEST_F(LoadingUITest, FillsByTimeThenWaitsAtFullForTheStartUp) {
    AdvanceSeconds(1.0);
    // One second of the two-second duration is 50 percent; the tolerance of 1 absorbs a frame more
    // or less.
    EXPECT_NEAR(screen->progressVal, 50, 1);
    EXPECT_EQ(screen->progressText->text(),
              std::string(1, '%').append(std::to_string(screen->progressVal)));
    EXPECT_FLOAT_EQ(screen->progessImage->fillAmount(), screen->progressVal / 100.0f);
    EXPECT_FALSE(screen->isFinished);

    // 1.0 + 1.1 = 2.1 s, just past the 2.0 s duration.
    AdvanceSeconds(1.1);
    EXPECT_TRUE(screen->isFinished);
    AdvanceSeconds(5.0);
    EXPECT_FALSE(Switched()) << "the switch waits for the start-up";
    EXPECT_EQ(screen->progressText->text(), "%100");
    EXPECT_TRUE(events->lines.empty());

    initializer->isReady = true;
    Tick();
    EXPECT_TRUE(Switched()) << "on the first frame after the start-up is ready";
    // The waits add up to 7.1 s plus one frame, and the event carries the whole seconds, 7.
    EXPECT_EQ(events->lines, std::vector<std::string>{"LoadingCompleted Duration=7"});
}

TEST_F(LoadingUITest, AReadyStartUpFillsTheBarOnTheNextFrameAndSwitchesAtOnce) {
    AdvanceSeconds(0.5);
    const int before = screen->progressVal;
    // 0.5 s of 2 s is about 25, so the jump to 100 below can only come from isReady, not from
    // elapsed time.
    EXPECT_LT(before, 30);
    initializer->isReady = true;
    Tick();
    EXPECT_EQ(screen->progressVal, 100);
    EXPECT_EQ(screen->progressText->text(), "%100");
    // 0.05 s is about three frames of 1/60 s.
    EXPECT_TRUE(AdvanceUntil([&] { return Switched(); }, 0.05));
    EXPECT_LT(engine::Time::realtimeSinceStartup(), 1.0f);
}

TEST_F(LoadingUITest, TheVersionLabelNamesTheAppVersion) {
    Tick();
    EXPECT_EQ(screen->appVersion->text(), "Version: " + engine::App::Version());
}

TEST_F(LoadingUITest, OutOfRangeProgressIsClamped) {
    screen->RefreshProgress(-40);
    EXPECT_EQ(screen->progressText->text(), "%0");
    EXPECT_FLOAT_EQ(screen->progessImage->fillAmount(), 0.0f);
    EXPECT_FALSE(screen->isFinished);
    screen->RefreshProgress(250);
    EXPECT_EQ(screen->progressVal, 100);
    EXPECT_TRUE(screen->isFinished);
}

struct RatioCase {
    float elapsed;
    float duration;
    int percent;
};

TEST(LoadingProgressTest, TheRatioIsCutToAWholeNumberAndClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1.99 of 2 is 99.5 and is cut to 99, not rounded up. A NaN elapsed time gives 0, while a zero
    // or negative duration counts as complete, even for 0 of 0. The 1e30 row needs the clamp
    // before the conversion to int, which could not hold the value.
    const std::vector<RatioCase> cases{
        {0.0f, 2.0f, 0},    {1.0f, 2.0f, 50},   {1.99f, 2.0f, 99}, {2.0f, 2.0f, 100},
        {-3.0f, 2.0f, 0},   {1e30f, 2.0f, 100}, {nan, 2.0f, 0},    {0.0f, 0.0f, 100},
        {5.0f, -1.0f, 100}, {0.3f, 0.4f, 75},
    };
    for (const RatioCase& c : cases) {
        EXPECT_EQ(LoadingUI::ProgressFor(c.elapsed, c.duration), c.percent)
            << c.elapsed << " of " << c.duration;
    }
}

}  // namespace
