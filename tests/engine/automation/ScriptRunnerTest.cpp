/*
 * Runs short automation scripts against a small canvas and checks what reaches the scene. Play
 * parses the text, then drives the fixture's engine through a RunLoop on the headless platform
 * until the script ends, and returns the loop's status. Two probe boxes write their pointer events
 * into a shared list through gEvents, and a button counts its clicks. The engine, scene and list
 * outlive each Play, so a test can run several scripts in a row and must clear what it does not
 * want to carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/backend/RunLoop.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/EngineFixture.h"

namespace {

// Points at the running test's list. SetUp sets it and TearDown clears it, so a probe may only
// receive events between the two: Add writes through it without a null check.
std::vector<std::string>* gEvents = nullptr;

// A drop target and drag source that writes every event it gets as "<event> <object>".
class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IDropHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    void OnBeginDrag(engine::PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(engine::PointerEventData&) override {
        // Folds a run of drag events on one object into a single entry, because the number of
        // moves depends on how many frames the drag takes. A drag that follows a different event
        // is still written.
        if (gEvents->empty() || gEvents->back() != "drag " + gameObject()->name()) Add("drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { Add("end-drag"); }
    void OnDrop(engine::PointerEventData&) override { Add("drop"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }

  private:
    void Add(const std::string& what) { gEvents->push_back(what + " " + gameObject()->name()); }
};

class ScriptRunnerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        gEvents = &events;
        canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Box("Tube_1", {-300, 0})->AddComponent<DragProbe>();
        Box("Tube_2", {300, 0})->AddComponent<DragProbe>();
        button = Box("Go", {0, -600})->AddComponent<engine::Button>();
        button->onClick().AddListener([this] { ++clicks; });
    }
    void TearDown() override { gEvents = nullptr; }
    engine::SceneObject* Box(const char* name, engine::Vec2 at) {
        // Each box is 200 wide, so Tube_1 at -300 covers x from -400 to -200 and Tube_2 covers 200
        // to 400. The gap between them keeps a drag from one to the other unambiguous.
        engine::SceneObject* o = engine().CreateObject(name, canvas);
        engine::RectTransform rect(o);
        rect.SetSizeDelta({200, 400});
        rect.SetAnchoredPosition(at);
        o->AddComponent<engine::Image>();
        return o;
    }
    // Runs the script to its end on the headless platform; returns the loop's status.
    int Play(const std::string& text) {
        std::string error;
        auto script = engine::Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // The platform is declared before the loop and the runner because the loop refers to it.
        // Each call builds a new loop and runner, so script line numbers start again at 1 while
        // the engine's scene carries on.
        engine::HeadlessPlatform platform;
        engine::RunLoop loop(engine(), platform);
        engine::ScriptRunner runner(std::move(*script), engine());
        loop.SetScript(&runner);
        return loop.Run();
    }

    std::vector<std::string> events;
    engine::SceneObject* canvas = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScriptRunnerTest, DragPressesOnOneTubeAndDropsOnTheOther) {
    EXPECT_EQ(Play("drag 1 2\n"), 0);
    // The order matters as much as the content: the source gets its up event first, then the
    // target gets the drop, and end-drag comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"down Tube_1", "begin-drag Tube_1", "drag Tube_1",
                                                "up Tube_1", "drop Tube_2", "end-drag Tube_1"}));
}

TEST_F(ScriptRunnerTest, DragToAPointReleasesThere) {
    // 0.8 of the width is right of the middle: over Tube_2 at x = +300 of the 1080 canvas.
    EXPECT_EQ(Play("drag 1 0.78,0.5\n"), 0);
    EXPECT_EQ(events.back(), "end-drag Tube_1");
    EXPECT_NE(std::find(events.begin(), events.end(), "drop Tube_2"), events.end());
    events.clear();
    EXPECT_EQ(Play("drag 2 0.02,0.02\n"), 0);  // a corner: over nothing, so no drop
    // rfind with position 0 matches only at the start of the string, so this counts the entries
    // that begin with "drop".
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("drop", 0) == 0; }),
              0);
}

TEST_F(ScriptRunnerTest, ClickPressesAndReleasesOnTheTopmostObjectOfThatName) {
    EXPECT_EQ(Play("click Go\n"), 0);
    EXPECT_EQ(clicks, 1);
    // An inactive object of that name does not count.
    button->gameObject()->SetActive(false);
    // A missing target is only a warning: the run still ends with status 0, and the click count
    // stays at 1.
    EXPECT_EQ(Play("click Go\n"), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "script line 1: click Go: no active object named Go"));
}

TEST_F(ScriptRunnerTest, WaitsCountUnscaledGameTimeAndKeysArriveTheNextFrame) {
    std::vector<std::int64_t> frames;
    engine::Keyboard::AddListener(
        [&](const std::string&) { frames.push_back(engine::Time::frameCount()); });
    // At this scale a wait on game time would need 30 frames for 0.25 s instead of 15. The second
    // key confirms the unscaled count: 0.5 s is 30 frames, and 16 + 30 = 46.
    engine::Time::SetTimeScale(0.5f);  // waits do not slow down with the game
    EXPECT_EQ(Play("wait 0.25\nkey K\nwait 0.5\nkey K\n"), 0);
    // The wait ends before the first frame at or after 0.25 s (frame 16 at 1/60 s after the
    // 15 frames that reach 0.25 s); the key arrives in that frame's input step.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{16, 46}));
}

TEST_F(ScriptRunnerTest, AdLinesGoToTheRegisteredAnswerOrWarn) {
    std::vector<std::string> answers;
    bool showing = true;
    // The callback's result says whether the answer was taken. Returning false leads to the
    // warning checked below, and the run still returns 0.
    engine::ScriptHooks::SetAdAnswer(engine(), [&](std::string_view a) {
        if (!showing) return false;
        answers.emplace_back(a);
        return true;
    });
    EXPECT_EQ(Play("ad reward\nad close\n"), 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"reward", "close"}));
    showing = false;
    EXPECT_EQ(Play("ad fail\n"), 0);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "script line 1: ad fail: no ad on screen"));
}

TEST_F(ScriptRunnerTest, AFailedScreenshotFailsTheRun) {
    // The headless platform without an offscreen renderer cannot draw.
    EXPECT_EQ(Play("screenshot out.png\nwait 1\n"), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "script line 1: screenshot out.png"));
}

}  // namespace
