/*
 * Checks the coroutine routines that components and the engine run across frames: when each kind
 * of wait ends, what stops a routine, and where its exceptions go. A routine runs at once up to
 * its first co_await and is then resumed by the frame loop, so the tests start one, run frames and
 * compare the frame numbers or journal entries it left behind. Most expected values are frame
 * counts, with 1/60 s as the usual step and 0 as the count before the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::Routine;

// A component whose routine is handed in from outside.
class Host : public engine::Component {
  public:
    std::string ClassName() const override { return "Host"; }
};

class Routines : public EngineFixture {
  protected:
    // With no parent given, the object is created at the root.
    Host* MakeHost(const char* name = "Host", engine::SceneObject* parent = nullptr) {
        return engine().CreateObject(name, parent)->AddComponent<Host>();
    }
    std::int64_t Frame() const { return engine::Time::frameCount(); }
};

// ---- when a wait ends ----

struct WaitCase {
    // GoogleTest calls this to show the case by name in its messages instead of dumping its bytes.
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // The optional is passed by reference and written after a suspension, so it has to be alive
    // whenever the routine resumes.
    std::function<Routine(std::optional<std::int64_t>&)> routine;  // records the resume frame
    long startAfterFrames;                           // frames run before the routine starts
    std::vector<std::pair<long, float>> timeScales;  // (from frame, scale), in order
    std::optional<std::int64_t> expectedFrame;       // none: never within 120 frames
    double step = 1.0 / 60.0;
};

// The coroutine keeps its own copy of s but only a reference to at. The variable behind at belongs
// to the test body.
Routine SecondsThenMark(float s, std::optional<std::int64_t>& at) {
    co_await engine::WaitForSeconds(s);
    at = engine::Time::frameCount();
}
Routine RealSecondsThenMark(float s, std::optional<std::int64_t>& at) {
    co_await engine::WaitForRealSeconds(s);
    at = engine::Time::frameCount();
}
Routine NextFrameThenMark(std::optional<std::int64_t>& at) {
    co_await engine::NextFrame();
    at = engine::Time::frameCount();
}

// Not built on the engine fixture, because each case needs a harness with its own frame step.
class WaitEnds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitEnds, OnTheFirstFrameAtOrAfterItsEnd) {
    const WaitCase& c = GetParam();
    EngineHarness h(c.step);
    auto* host = h.engine().CreateObject("Host")->AddComponent<Host>();
    std::optional<std::int64_t> resumed;
    std::size_t nextScale = 0;
    // Here frame is the number of frames already run, so the coming Tick is frame + 1. With
    // startAfterFrames = 7, seven frames pass, the routine starts at count 7, and 15 more frames
    // bring it to 22. The loop ends early once the routine has resumed.
    for (long frame = 0; frame <= 120 && !resumed; ++frame) {
        if (frame == c.startAfterFrames) host->StartRoutine(c.routine(resumed));
        // Scales are keyed by the frame about to run and must be listed in ascending order, as
        // nextScale only moves forward. For {6, 0} and {36, 1}, frames 1 to 5 count, 6 to 35 stand
        // still, and 36 to 45 supply the other ten.
        while (nextScale < c.timeScales.size() && c.timeScales[nextScale].first == frame + 1)
            engine::Time::SetTimeScale(c.timeScales[nextScale++].second);
        h.Tick();
    }
    // Two empty optionals compare equal, so a wait that never ends passes when the case expects
    // none.
    EXPECT_EQ(resumed, c.expectedFrame);
}

// At half speed a 1/60 s frame adds only 1/120 s of scaled time, so 0.25 s takes 30 frames.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitEnds,
    ::testing::Values(
        // 15 frames of 1/60 s make exactly 0.25 s.
        WaitCase{"QuarterSecondAtFrame15",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 0,
                 {},
                 15},
        WaitCase{"QuarterSecondStartedLater",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 7,
                 {},
                 22},
        // Frames of 0.1 s: 0.2 is short of 0.25, 0.3 is the first frame past it.
        WaitCase{"QuarterSecondOnCoarseFrames",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 0,
                 {},
                 3,
                 0.1},
        WaitCase{"HalfSpeedTakesTwiceTheFrames",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 0,
                 {{1, 0.5f}},
                 30},
        WaitCase{"NeverWhileTimeScaleIsZero",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 0,
                 {{1, 0.0f}},
                 std::nullopt},
        // 5 frames run, 30 stand still, then the remaining 10 frames.
        WaitCase{"PausedSpanDoesNotCount",
                 [](auto& at) { return SecondsThenMark(0.25f, at); },
                 0,
                 {{6, 0.0f}, {36, 1.0f}},
                 45},
        WaitCase{"RealSecondsIgnoreTheTimeScale",
                 [](auto& at) { return RealSecondsThenMark(0.25f, at); },
                 0,
                 {{1, 0.0f}},
                 15},
        WaitCase{"ZeroSecondsIsTheNextFrame",
                 [](auto& at) { return SecondsThenMark(0.0f, at); },
                 3,
                 {},
                 4},
        WaitCase{"NextFrame", [](auto& at) { return NextFrameThenMark(at); }, 5, {}, 6}),
    [](const auto& info) { return info.param.name; });

// A condition flips at a chosen frame (set in the input step, as a player event would).
struct ConditionCase {
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Picks the wait: true waits as long as the flag is set, false waits until it is set.
    bool waitWhile;
    std::vector<std::pair<long, bool>> flips;  // (frame, value) applied in that frame's step 2
    bool initial;
    std::optional<std::int64_t> expectedFrame;
};

class ConditionEnds : public Routines, public ::testing::WithParamInterface<ConditionCase> {
  protected:
    // Written by the input hook and read by the wait condition through this, so both see the same
    // value within a frame.
    bool flag = false;
    std::optional<std::int64_t> resumed;
    Routine Wait(bool whileMode) {
        if (whileMode)
            co_await engine::WaitWhile([this] { return flag; });
        else
            co_await engine::WaitUntil([this] { return flag; });
        // Reached only after the chosen wait has ended, so an empty optional means that it never
        // did.
        resumed = engine::Time::frameCount();
    }
};

TEST_P(ConditionEnds, OnTheFirstFrameItHolds) {
    const ConditionCase& c = GetParam();
    flag = c.initial;
    // The flip is made in the input phase, ahead of the point where conditions are checked. That
    // is why a flip in frame 5 ends the wait in frame 5 and not in frame 6.
    engine().AddPhaseHook(engine::FramePhase::Input, [&] {
        for (auto [frame, value] : c.flips)
            if (frame == engine::Time::frameCount()) flag = value;
    });
    // Started at count 0, before any frame. A condition that already holds is still not accepted
    // on the spot: the first case expects frame 1.
    MakeHost()->StartRoutine(Wait(c.waitWhile));
    AdvanceFrames(30);
    EXPECT_EQ(resumed, c.expectedFrame);
}

// In the one-frame case the flag is true in frame 4 and false again from frame 5. The wait ends
// only if the condition is checked in every frame, after input.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionEnds,
    ::testing::Values(ConditionCase{"UntilAlreadyTrueWaitsOneFrame", false, {}, true, 1},
                      ConditionCase{"UntilTurnsTrue", false, {{5, true}}, false, 5},
                      ConditionCase{
                          "UntilTrueForOneFrameOnly", false, {{4, true}, {5, false}}, false, 4},
                      ConditionCase{"UntilNever", false, {}, false, std::nullopt},
                      ConditionCase{"WhileTurnsFalse", true, {{3, false}}, true, 3}),
    [](const auto& info) { return info.param.name; });

// A routine started inside a frame never resumes in that same frame, whatever its wait.
class StartsInUpdate : public engine::Component {
  public:
    // Takes a factory and not a finished Routine, so that the coroutine is both created and
    // started inside OnUpdate.
    explicit StartsInUpdate(std::function<Routine()> make) : make_(std::move(make)) {}
    std::int64_t startedAt = 0;

  protected:
    void OnUpdate() override {
        // The start frame doubles as the "already started" mark. Zero can mean "not yet" because
        // the first update runs in frame 1.
        if (startedAt) return;
        startedAt = engine::Time::frameCount();
        StartRoutine(make_());
    }

  private:
    std::function<Routine()> make_;
};

TEST_F(Routines, WaitsBegunDuringAFrameEndNoEarlierThanTheNext) {
    struct Case {
        const char* name;
        std::function<Routine(std::vector<std::int64_t>&)> make;
    };
    // Each entry is a wait that could be satisfied at once. The lambdas capture nothing and
    // receive the result vector as a parameter, so their coroutines depend only on that vector
    // staying alive.
    const std::vector<Case> cases = {
        {"NextFrame",
         [](auto& at) -> Routine {
             co_await engine::NextFrame();
             at.push_back(engine::Time::frameCount());
         }},
        {"UntilAlreadyTrue",
         [](auto& at) -> Routine {
             co_await engine::WaitUntil([] { return true; });
             at.push_back(engine::Time::frameCount());
         }},
        {"ZeroSeconds",
         [](auto& at) -> Routine {
             co_await engine::WaitForSeconds(0.0f);
             at.push_back(engine::Time::frameCount());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that frame numbers start over and the same values can
        // be expected every time.
        EngineHarness h;
        std::vector<std::int64_t> resumed;
        auto* starter = h.engine().CreateObject("S")->AddComponent<StartsInUpdate>(
            [&] { return c.make(resumed); });
        h.AdvanceFrames(3);
        EXPECT_EQ(starter->startedAt, 1);
        // The start happens in frame 1. Even a condition that is true from the outset must not let
        // the routine go on in that frame.
        EXPECT_EQ(resumed, std::vector<std::int64_t>{2});
        // Locals are destroyed in reverse order, so the result vector would go before the harness.
        // Shutting down here ends the engine while everything its routines refer to still exists.
        h.engine().Shutdown();
    }
}

TEST_F(Routines, EndOfFrameResumesAfterRenderOfTheSameFrame) {
    std::vector<std::string> journal;
    engine().AddPhaseHook(engine::FramePhase::Render, [&] { journal.push_back("render"); });
    auto* host = MakeHost();
    // A coroutine made from a lambda reads its captures through the lambda object, also after a
    // suspension. The lambda is therefore kept in a named variable that outlives the frames run
    // below; calling a temporary would leave the captures dangling.
    auto body = [&]() -> Routine {
        co_await engine::NextFrame();  // resumes in step 5 of frame 1
        journal.push_back("routine " + std::to_string(Frame()));
        co_await engine::EndOfFrame();
        journal.push_back("end " + std::to_string(Frame()));
        co_await engine::EndOfFrame();  // awaited at the end of a frame: the next one's end
        journal.push_back("end " + std::to_string(Frame()));
    };
    host->StartRoutine(body());
    // Frame 1 gives "routine 1", "render", "end 1". The second EndOfFrame is awaited during that
    // same end step and must not be served by it, so frame 2 gives "render", "end 2".
    AdvanceFrames(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"routine 1", "render", "end 1", "render", "end 2"}));
}

TEST_F(Routines, FirstSegmentRunsInsideStartRoutine) {
    std::vector<std::string> journal;
    auto body = [&]() -> Routine {
        journal.push_back("first");
        co_await engine::NextFrame();
        journal.push_back("second");
    };
    // StartRoutine runs the body up to its first co_await before it returns. The handle is valid
    // because the routine is then suspended, not finished.
    auto handle = MakeHost()->StartRoutine(body());
    EXPECT_TRUE(handle);
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> journal;
    auto inner = [&](int n) -> Routine {
        journal.push_back("inner " + std::to_string(n) + " at " + std::to_string(Frame()));
        co_await engine::WaitForSeconds(0.1f);  // 6 frames
        journal.push_back("inner " + std::to_string(n) + " done at " + std::to_string(Frame()));
    };
    auto outer = [&]() -> Routine {
        // The caller is suspended until the nested routine has finished. The first starts at frame
        // 0 inside StartRoutine and ends at 6. The second begins in that same frame, so no frame
        // is lost between them, and ends at 12, where the outer one also finishes.
        co_await inner(1);
        co_await inner(2);
        journal.push_back("outer done at " + std::to_string(Frame()));
    };
    auto* host = MakeHost();
    host->StartRoutine(outer());
    AdvanceFrames(20);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"inner 1 at 0", "inner 1 done at 6", "inner 2 at 6",
                                        "inner 2 done at 12", "outer done at 12"}));
    // Finished routines leave the component's count without being stopped by hand.
    EXPECT_EQ(host->RoutineCount(), 0u);
}

TEST_F(Routines, StoredWaitStartsAfreshAtEachAwait) {
    std::vector<std::int64_t> frames;
    auto body = [&]() -> Routine {
        // One wait object is awaited three times, and each await measures its 0.25 s from the
        // moment it begins: 15, 30, 45. If the end were fixed at construction, the later awaits
        // would already be over and would end at frames 16 and 17.
        engine::WaitForSeconds wfs(0.25f);
        for (int i = 0; i < 3; ++i) {
            co_await wfs;
            frames.push_back(Frame());
        }
    };
    MakeHost()->StartRoutine(body());
    AdvanceFrames(60);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{15, 30, 45}));
}

// ---- routines end with their component ----

struct EndingCase {
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void(engine::Engine&, Host& host, engine::RoutineHandle)> act;
    // True when the action must leave the routine alone.
    bool keepsRunning;
};

class RoutineEnding : public Routines, public ::testing::WithParamInterface<EndingCase> {
  protected:
    int ticks = 0;
    // Adds one per frame and has no end of its own, so if the count stands still, the action
    // stopped it.
    Routine Counter() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

TEST_P(RoutineEnding, StopsOnlyWhenTheOwnerGoes) {
    const EndingCase& c = GetParam();
    auto* parent = engine().CreateObject("Parent");
    auto* host = MakeHost("Host", parent);
    engine::Ref<engine::Component> hostRef(host);
    auto handle = host->StartRoutine(Counter());
    AdvanceFrames(2);
    ASSERT_EQ(ticks, 2);
    // The count is 2 at this point. Whatever the action does at once shows as no further ticks.
    c.act(engine(), *host, handle);
    AdvanceFrames(3);  // a deferred destroy happens at the end of the first of these
    // A surviving routine gets all three frames, 2 + 3 = 5. A stopped one stays at 2, or reaches 3
    // when the destroy was queued.
    if (c.keepsRunning) {
        EXPECT_EQ(ticks, 5);
        EXPECT_EQ(engine().RoutineCount(), 1u);
    } else {
        EXPECT_LE(ticks, 3);  // a deferred destroy lets the routine run that frame
        // Asked of the engine and not of the host, since in several cases the host no longer
        // exists.
        EXPECT_EQ(engine().RoutineCount(), 0u);
    }
}

// Two cases keep running. Switching off just the component does not stop its routines, while
// deactivating its object or a parent does. A handle passed to a component that does not own the
// routine has no effect.
INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineEnding,
    ::testing::Values(
        EndingCase{"DestroyObject", [](auto& e, Host& h, auto) { e.Destroy(h.gameObject()); },
                   false},
        EndingCase{"DestroyParent",
                   [](auto& e, Host& h, auto) { e.Destroy(h.gameObject()->parent()); }, false},
        EndingCase{"DestroyImmediate",
                   [](auto& e, Host& h, auto) { e.DestroyImmediate(h.gameObject()); }, false},
        EndingCase{"DestroyComponent", [](auto& e, Host& h, auto) { e.Destroy(&h); }, false},
        EndingCase{"DeactivateObject",
                   [](auto&, Host& h, auto) { h.gameObject()->SetActive(false); }, false},
        EndingCase{"DeactivateParent",
                   [](auto&, Host& h, auto) { h.gameObject()->parent()->SetActive(false); }, false},
        EndingCase{"StopByHandle", [](auto&, Host& h, auto handle) { h.StopRoutine(handle); },
                   false},
        EndingCase{"StopAll", [](auto&, Host& h, auto) { h.StopAllRoutines(); }, false},
        EndingCase{"SwitchOffComponentOnly", [](auto&, Host& h, auto) { h.SetEnabled(false); },
                   true},
        EndingCase{"StopWithAnotherOwnersHandle",
                   [](engine::Engine& e, Host&, engine::RoutineHandle handle) {
                       e.CreateObject("Other")->AddComponent<Host>()->StopRoutine(handle);
                   },
                   true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Routines, DeactivatedObjectDoesNotRestartItsRoutines) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    };
    auto* host = MakeHost();
    host->StartRoutine(counter());
    // Deactivating ends the routine for good. Reactivating on the next line does not bring it
    // back, and as no frame ran in between, the count is still 0.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    AdvanceFrames(3);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    auto* host = MakeHost("Sleeper");
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Refusal shows as an empty handle. Calling body() only creates the routine without running
    // it; otherwise ran would be set before StartRoutine could refuse.
    EXPECT_FALSE(host->StartRoutine(body()));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'Sleeper' is inactive"));
}

TEST_F(Routines, RoutineThatStopsItselfRunsToItsNextWait) {
    std::vector<std::string> journal;
    auto* host = MakeHost();
    auto body = [&]() -> Routine {
        co_await engine::NextFrame();
        // The routine is running when it asks to be stopped, so it cannot be cut off in
        // mid-statement. The code up to the next co_await still runs, and the routine is never
        // resumed from there.
        host->StopAllRoutines();
        journal.push_back("after stop");
        co_await engine::NextFrame();
        journal.push_back("never");
    };
    host->StartRoutine(body());
    AdvanceFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"after stop"});
    EXPECT_EQ(host->RoutineCount(), 0u);
}

TEST_F(Routines, EngineOwnedRoutineEndsOnlyWhenStopped) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    };
    // No component owns this routine, so no object's life or active state ends it. It ticks for
    // three frames and stays at 3 once it is stopped by handle.
    auto handle = engine().StartRoutine(counter());
    AdvanceFrames(3);
    engine().StopRoutine(handle);
    AdvanceFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine().RoutineCount(), 0u);
}

// ---- exceptions are contained ----

struct ThrowCase {
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<Routine()> routine;
};

// The co_return is never reached, but it makes this function a coroutine. Without it the exception
// would leave the plain call in the test, before StartRoutine was entered.
Routine ThrowAtOnce() {
    throw std::runtime_error("boom");
    co_return;
}
Routine ThrowAfterAWait() {
    // 0.1 s ends at frame 6, well within the ten frames the test runs.
    co_await engine::WaitForSeconds(0.1f);
    throw std::runtime_error("boom");
}
Routine ThrowInside() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}
Routine ThrowInNested() {
    // The exception starts in the inner routine and passes through this co_await into the outer
    // one, which does not catch it.
    co_await ThrowInside();
}
Routine ThrowInCondition() {
    // Here the throw comes from the condition while it is being checked, not from a statement of
    // the routine.
    co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("boom"); });
}

// Has no ClassName of its own, unlike Host, yet its class name is expected in the logged text.
class GameController : public engine::Component {};

class RoutineExceptions : public Routines, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(RoutineExceptions, AreLoggedWithTheClassAndEndOnlyThatRoutine) {
    auto* controller = engine().CreateObject("Controller")->AddComponent<GameController>();
    int siblingTicks = 0;
    auto sibling = [&]() -> Routine {
        while (true) {
            co_await engine::NextFrame();
            ++siblingTicks;
        }
    };
    // Started on the same component as the failing routine, to show that the failure does not
    // spread to it or cost it a frame.
    controller->StartRoutine(sibling());
    controller->StartRoutine(GetParam().routine());
    AdvanceFrames(10);
    // Compares the whole list, so the error must be logged exactly once, also when it passes
    // through two routines.
    EXPECT_EQ(log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{"GameController :: routine :: Exception --> boom"});
    EXPECT_EQ(controller->RoutineCount(), 1u);
    EXPECT_EQ(siblingTicks, 10);
}

INSTANTIATE_TEST_SUITE_P(Places, RoutineExceptions,
                         ::testing::Values(ThrowCase{"FirstSegment", ThrowAtOnce},
                                           ThrowCase{"AfterAWait", ThrowAfterAWait},
                                           ThrowCase{"NestedRoutine", ThrowInNested},
                                           ThrowCase{"WaitCondition", ThrowInCondition}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Routines, CallerMayCatchWhatANestedRoutineThrows) {
    std::string caught;
    auto body = [&]() -> Routine {
        try {
            // The exception is rethrown at this co_await, so an ordinary try block in the caller
            // can handle it.
            co_await ThrowInside();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        // Placed after the handler because C++ does not allow co_await inside a catch block.
        // Reaching the next line shows that the caller is still scheduled normally.
        co_await engine::NextFrame();
        caught += " and on";
    };
    MakeHost()->StartRoutine(body());
    AdvanceFrames(3);
    EXPECT_EQ(caught, "boom and on");
    // An exception that the caller catches counts as handled and is not logged.
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace tumblix::test
