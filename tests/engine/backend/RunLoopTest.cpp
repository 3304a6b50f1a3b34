/*
 * Checks how the run loop turns platform events into engine frames, and when it may sleep between
 * them. FakePlatform feeds scripted events and records draws, waits and screenshots, while HookLog
 * notes the frame in which each hook arrives. SleepingPlatform really blocks, to test waking from
 * another thread. The table tests then go down a layer at a time: whether a step ends in a wait,
 * when the engine's next routine wakes, and when the engine next needs a frame. Expected values
 * lean on the fixture's fixed 1/60 s frame and on how many frames ran between arranging and
 * asking.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/Platform.h"
#include "engine/backend/RunLoop.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "tests/harness/EngineFixture.h"

namespace {

using engine::PlatformEvent;
using Kind = engine::PlatformEvent::Kind;

// A platform whose events, window flag and "frame changed" answer the test sets; it records
// what the loop asks of it.
class FakePlatform : public engine::Platform {
  public:
    // Stays true for the idle tests, which read what the loop passes to Wait.
    bool isWindow = true;
    bool paced = false;  // the host paces the frames (a browser)
    bool changed = false;
    std::vector<std::vector<PlatformEvent>> eventsPerFrame;  // handed out one batch per Poll
    std::vector<double> waits;
    std::vector<std::int64_t> screenshotFrames;
    int draws = 0;
    int polls = 0;

    int pixelWidth() const override { return 720; }
    int pixelHeight() const override { return 1280; }
    bool windowed() const override { return isWindow; }
    bool hostPaced() const override { return paced; }
    void Poll(std::vector<PlatformEvent>& out) override {
        // The poll count picks the batch, so with one poll per frame the first batch belongs to
        // frame 1. Once the batches run out, a poll adds nothing.
        if (static_cast<std::size_t>(polls) < eventsPerFrame.size()) {
            for (auto& e : eventsPerFrame[static_cast<std::size_t>(polls)]) out.push_back(e);
        }
        ++polls;
    }
    bool Wait(double timeout) override {
        // Only notes the requested sleep and returns at once, so tests can check an infinite
        // timeout without blocking.
        waits.push_back(timeout);
        return false;
    }
    void Draw(engine::Engine&) override { ++draws; }
    bool FrameChanged() const override { return changed; }
    bool Screenshot(engine::Engine&, const std::string&, std::string&) override {
        screenshotFrames.push_back(engine::Time::frameCount());
        return true;
    }
};

// Records the platform hooks it gets, with the frame number.
class HookLog : public engine::Component {
  public:
    std::vector<std::string> calls;

  protected:
    void OnPause(bool p) override { Add(p ? "pause" : "resume"); }
    void OnFocus(bool f) override { Add(f ? "focus" : "blur"); }
    void OnQuit() override { Add("quit"); }

  private:
    void Add(const std::string& what) {
        // The frame number makes timing part of the comparison: "pause@2" fails if the hook comes
        // a frame early or late.
        calls.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }
};

class RunLoopTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override { hooks = engine().CreateObject("Hooks")->AddComponent<HookLog>(); }
    FakePlatform platform;
    HookLog* hooks = nullptr;
};

TEST_F(RunLoopTest, ClosingTheWindowDeliversOnQuitInOneLastFrame) {
    platform.isWindow = false;
    // Two empty batches put the quit event into the third poll, so both the hook's frame and the
    // frame count must be 3.
    platform.eventsPerFrame = {{}, {}, {PlatformEvent{.kind = Kind::Quit}}};
    engine::RunLoop loop(engine(), platform);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"quit@3"});
    EXPECT_EQ(loop.stats().frames, 3);
    EXPECT_EQ(engine::Screen::width(), 720) << "the engine's screen follows the platform";
}

TEST_F(RunLoopTest, FrameLimitTakesTheScreenshotOfThatFrameThenQuits) {
    platform.isWindow = false;
    // The limit counts ordinary frames. Frame 5 is captured, then frame 6 runs only to deliver
    // OnQuit, which is why six draws are expected.
    engine::RunLoop loop(engine(), platform, {.frames = 5, .screenshotPath = "x.png"});
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(platform.screenshotFrames, std::vector<std::int64_t>{5});
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"quit@6"});
    EXPECT_EQ(platform.draws, 6) << "every frame is handed to the platform to draw";
}

TEST_F(RunLoopTest, AppQuitEndsTheLoop) {
    platform.isWindow = false;
    engine::RunLoop loop(engine(), platform);
    EXPECT_TRUE(loop.Step());
    // Called between steps, so the request is honoured by the next one: frame 2 still runs and
    // delivers OnQuit, and its Step returns false.
    engine::App::Quit();
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"quit@2"});
}

TEST_F(RunLoopTest, PlatformEventsReachTheEngineTheFrameTheyArrive) {
    platform.isWindow = false;
    // One batch per Step, so the batch index plus one is the frame expected in the hook log. The
    // third batch holds two events, which also checks that they are delivered in the order they
    // came.
    platform.eventsPerFrame = {
        {PlatformEvent{.kind = Kind::Focus, .on = false}},
        {PlatformEvent{.kind = Kind::Pause, .on = true}},
        {PlatformEvent{.kind = Kind::Pause, .on = false},
         PlatformEvent{.kind = Kind::Focus, .on = true}},
        {PlatformEvent{.kind = Kind::Key, .key = "u"}},
    };
    std::vector<std::string> keys;
    engine::Keyboard::AddListener([&](const std::string& k) {
        keys.push_back(k + "@" + std::to_string(engine::Time::frameCount()));
    });
    engine::RunLoop loop(engine(), platform);
    loop.Step();
    loop.Step();
    EXPECT_TRUE(engine::AudioSystem::Of(engine()).paused()) << "sounds hold while paused";
    loop.Step();
    EXPECT_FALSE(engine::AudioSystem::Of(engine()).paused());
    loop.Step();
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"blur@1", "pause@2", "resume@3", "focus@3"}));
    // The platform sent a lowercase "u"; listeners receive the key name in upper case.
    EXPECT_EQ(keys, std::vector<std::string>{"U@4"});
}

TEST_F(RunLoopTest, LosingFocusCancelsAHeldPress) {
    platform.isWindow = false;
    // Two pointers are held at once, the mouse and pointer 0, so the test shows that losing focus
    // releases both and not just one of them.
    platform.eventsPerFrame = {
        {PlatformEvent{
             .kind = Kind::PointerDown, .pointer = engine::kMousePointerId, .x = 5, .y = 5},
         PlatformEvent{.kind = Kind::PointerDown, .pointer = 0, .x = 50, .y = 50}},
        {PlatformEvent{.kind = Kind::Focus, .on = false}},
    };
    engine::RunLoop loop(engine(), platform);
    auto& input = engine::EventSystem::Of(engine());
    loop.Step();
    EXPECT_TRUE(input.IsPointerDown(engine::kMousePointerId));
    EXPECT_TRUE(input.IsPointerDown(0));
    loop.Step();
    EXPECT_FALSE(input.IsAnyPointerDown());
}

TEST_F(RunLoopTest, APlatformCancelEndsThatPressOnly) {
    platform.isWindow = false;
    platform.eventsPerFrame = {
        {PlatformEvent{
             .kind = Kind::PointerDown, .pointer = engine::kMousePointerId, .x = 5, .y = 5},
         PlatformEvent{.kind = Kind::PointerDown, .pointer = 0, .x = 50, .y = 50}},
        {PlatformEvent{.kind = Kind::PointerCancel, .pointer = 0, .x = 60, .y = 60}},
    };
    engine::RunLoop loop(engine(), platform);
    auto& input = engine::EventSystem::Of(engine());
    loop.Step();
    loop.Step();
    EXPECT_FALSE(input.IsPointerDown(0));
    EXPECT_TRUE(input.IsPointerDown(engine::kMousePointerId));
}

TEST_F(RunLoopTest, AHostPacedWindowNeverSleepsButStillReportsItCouldIdle) {
    platform.paced = true;
    // isWindow keeps its default of true and the step is not fixed, so pacing by the host is the
    // one thing that keeps this loop from calling Wait.
    engine::RunLoop loop(engine(), platform, {.fixedStep = false});
    loop.Step();
    loop.Step();
    EXPECT_TRUE(platform.waits.empty()) << "the browser calls back on its next frame";
    double timeout = 0;
    EXPECT_TRUE(loop.ShouldIdle(timeout)) << "the host may skip frames while nothing moves";
    EXPECT_TRUE(std::isinf(timeout)) << "nothing is due: " << timeout;
}

// A window whose Wait really sleeps, until Wake() (from any thread) or a long safety timeout.
class SleepingPlatform : public FakePlatform {
  public:
    int wakes = 0;
    int endedByWake = 0;
    int endedByTimeout = 0;

    std::function<void()> onSleep;  // called as a Wait begins, before it blocks

    bool Wait(double timeout) override {
        // Runs before the mutex is taken, so a thread started here can call Wake at once, even
        // before the wait below has begun.
        if (onSleep) onSleep();
        std::unique_lock lock(mutex_);
        waits.push_back(timeout);
        // A test that fails lets the wait end after a while instead of hanging.
        if (woken_.wait_for(lock, std::chrono::seconds(30), [this] { return wakePending_; }))
            ++endedByWake;
        else
            ++endedByTimeout;
        // Uses up the wake while the lock is still held. If the flag stayed set, the next Wait
        // would return without sleeping.
        wakePending_ = false;
        return false;
    }
    void Wake() override {
        {
            // Held only while the flag changes and released before the notify, so the woken thread
            // does not have to block on it straight away.
            std::lock_guard lock(mutex_);
            ++wakes;
            wakePending_ = true;
        }
        woken_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wakePending_ = false;
};

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadWakesASleepingWindow) {
    SleepingPlatform window;
    int ran = 0;
    std::int64_t ranInFrame = 0;
    {
        // The loop lives in an inner block so that it is destroyed before window and the engine.
        // The checks after the block rely on that.
        engine::RunLoop loop(engine(), window, {.fixedStep = false});
        std::thread poster;
        // Posting from here guarantees that the loop has already decided to sleep. Work posted
        // before the Step would simply run in that frame, and no wake would be tested.
        window.onSleep = [&] {
            poster = std::thread([&] {
                engine().mainThread().Post([&] {
                    ++ran;
                    ranInFrame = engine::Time::frameCount();
                });
            });
        };
        loop.Step();  // a still scene: sleeps until the post wakes it
        // The thread has to be joined before ran is read, so that the post is known to be
        // complete. Clearing onSleep afterwards keeps a later wait from starting a second thread
        // that nobody joins.
        poster.join();
        window.onSleep = {};
        window.changed = true;  // the next frame draws, so it does not sleep again
        ASSERT_EQ(window.waits.size(), 1u);
        EXPECT_TRUE(std::isinf(window.waits[0])) << "nothing else was due";
        EXPECT_EQ(window.endedByWake, 1);
        EXPECT_EQ(window.endedByTimeout, 0);
        EXPECT_EQ(ran, 0) << "the work runs in a frame, not in the waking thread";
        loop.Step();
        EXPECT_EQ(ran, 1);
        // Frame 1 was already over when the post arrived, so the work belongs to frame 2.
        EXPECT_EQ(ranInFrame, 2);
    }
    // Events the engine takes from any thread wake it as well; a loop that is gone is not called.
    const int wakes = window.wakes;
    engine().PostFocus(false);
    engine().mainThread().Post([] {});
    EXPECT_EQ(window.wakes, wakes);
}

TEST_F(RunLoopTest, PlatformEventsPostedFromAnotherThreadWakeTheWindow) {
    SleepingPlatform window;
    engine::RunLoop loop(engine(), window, {.fixedStep = false});
    std::thread poster;
    // PostPause is called off the main thread while the window sleeps. It has to end the wait, yet
    // the hook itself runs only in the next frame, hence "pause@2".
    window.onSleep = [&] { poster = std::thread([&] { engine().PostPause(true); }); };
    loop.Step();
    poster.join();
    window.onSleep = {};
    window.changed = true;
    EXPECT_EQ(window.endedByWake, 1);
    loop.Step();
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"pause@2"});
}

// When a window may sleep instead of drawing, and for how long.
struct IdleCase {
    std::string name;
    bool fixedStep;
    bool frameChanged;
    bool input;          // an event arrives in the frame
    bool tween;          // a tween plays
    double routineWait;  // a routine waits this long (seconds; < 0: none, 0: next frame)
    bool idle;
    // Compared only when idle is true, so the rows that draw on just carry 0 here.
    double timeout;  // expected longest sleep when idle (infinity: no limit)
    double limit = std::numeric_limits<double>::infinity();  // RunSettings::idleWakeLimit
    double tweenDelay = -1;     // a tween waits out this delay before moving (< 0: none)
    double wakingIf = -1;       // a routine's WaitForSecondsWakingIf of this long (< 0: none)
    bool wakeWanted = false;    // ... whose wake condition holds
    double wakeSource = -1;     // a wake source is due in this long (< 0: none)
    bool posted = false;        // work was posted to the main-thread queue after the frame
    bool frameRequest = false;  // an OnUpdate asks for the next frame
};

void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class RunLoopIdle : public RunLoopTest, public testing::WithParamInterface<IdleCase> {};

// Sets up what the row asks for, runs a single step and looks at whether the loop called Wait and
// with what timeout. Conditions are independent, so a row may combine several, and the shortest
// deadline should win.
TEST_P(RunLoopIdle, SleepsOnlyWhenNothingMoves) {
    const IdleCase& c = GetParam();
    platform.changed = c.frameChanged;
    if (c.input)
        platform.eventsPerFrame = {{PlatformEvent{.kind = Kind::PointerMove, .x = 1, .y = 1}}};
    if (c.tween) engine::Tweens::MoveX(hooks->gameObject(), 100, 5.0f);
    if (c.routineWait > 0) {
        // The duration is passed as a parameter rather than captured. Parameters are copied into
        // the coroutine's frame, whereas captures live in the lambda object, a temporary that is
        // gone by the time the routine resumes.
        hooks->StartRoutine([](float s) -> engine::Routine {
            co_await engine::WaitForRealSeconds(s);
        }(static_cast<float>(c.routineWait)));
    } else if (c.routineWait == 0) {
        // Asks for a new frame each time it resumes, so there is always a frame due and the loop
        // has no room to sleep.
        hooks->StartRoutine([]() -> engine::Routine {
            while (true) co_await engine::NextFrame();
        }());
    }
    if (c.tweenDelay >= 0)
        engine::Tweens::MoveX(hooks->gameObject(), 100, 1.0f)
            .SetDelay(static_cast<float>(c.tweenDelay));
    if (c.wakingIf >= 0) {
        hooks->StartRoutine([](float s, bool wanted) -> engine::Routine {
            // The condition does not decide when this wait ends, only whether its deadline counts
            // for the sleep. With 0.3 s, a true condition bounds the sleep at 0.3 and a false one
            // leaves it unlimited.
            co_await engine::WaitForSecondsWakingIf(s, [wanted] { return wanted; });
        }(static_cast<float>(c.wakingIf), c.wakeWanted));
    }
    if (c.wakeSource >= 0) engine().AddWakeSource([s = c.wakeSource] { return s; });
    if (c.posted) {
        // Posted from inside the frame, at its Render phase, so the work is still queued when the
        // loop decides about sleeping. Work posted before the Step would be run by that frame and
        // leave nothing pending.
        engine().AddPhaseHook(engine::FramePhase::Render,
                              [this] { engine().mainThread().Post([] {}); });
    }
    if (c.frameRequest) {
        // The request must be made during the frame. One made earlier would lapse when this frame
        // begins, and the loop would then sleep.
        engine().AddPhaseHook(engine::FramePhase::Input, [] { engine::Time::RequestNextFrame(); });
    }
    engine::RunLoop loop(engine(), platform, {.fixedStep = c.fixedStep, .idleWakeLimit = c.limit});
    loop.Step();
    EXPECT_EQ(!platform.waits.empty(), c.idle);
    // The second test protects the index below: if the expectation above failed, waits may be
    // empty.
    if (c.idle && !platform.waits.empty()) {
        if (std::isinf(c.timeout)) {
            EXPECT_TRUE(std::isinf(platform.waits[0])) << platform.waits[0];
        } else {
            // The tolerance is a little more than one 1/60 s frame, since time may pass between
            // arranging a deadline and asking how much of it is left.
            EXPECT_NEAR(platform.waits[0], c.timeout, 0.02);
        }
    }
}

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The first row is the baseline, and each later one changes as little as it can. The wake source
// row sets two deadlines, a routine at 2.0 s and a source at 0.7 s, and expects the nearer one.
// The fixed step row is the same still scene as the baseline, yet must not sleep. The names become
// test names, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunLoopIdle,
    testing::Values(
        IdleCase{"still_scene_sleeps_to_the_limit", false, false, false, false, -1, true, kNoLimit},
        IdleCase{"a_set_limit_bounds_a_still_scene", false, false, false, false, -1, true, 5.0,
                 5.0},
        IdleCase{"tween_delay_bounds_the_sleep", false, false, false, false, -1, true, 0.4,
                 kNoLimit, 0.4},
        IdleCase{"unwanted_waking_if_wait_sleeps_on", false, false, false, false, -1, true,
                 kNoLimit, kNoLimit, -1, 0.3, false},
        IdleCase{"wanted_waking_if_wait_bounds_the_sleep", false, false, false, false, -1, true,
                 0.3, kNoLimit, -1, 0.3, true},
        IdleCase{"wake_source_bounds_the_sleep", false, false, false, false, 2.0, true, 0.7,
                 kNoLimit, -1, -1, false, 0.7},
        IdleCase{"posted_work_draws_on", false, false, false, false, -1, false, 0, kNoLimit, -1, -1,
                 false, -1, true},
        IdleCase{"frame_request_draws_on", false, false, false, false, -1, false, 0, kNoLimit, -1,
                 -1, false, -1, false, true},
        IdleCase{"routine_timer_bounds_the_sleep", false, false, false, false, 0.1, true, 0.1},
        IdleCase{"frame_changed_draws_on", false, true, false, false, -1, false, 0},
        IdleCase{"input_draws_on", false, false, true, false, -1, false, 0},
        IdleCase{"tween_draws_on", false, false, false, true, -1, false, 0},
        IdleCase{"next_frame_routine_draws_on", false, false, false, false, 0, false, 0},
        IdleCase{"fixed_step_never_sleeps", true, false, false, false, -1, false, 0}),
    [](const auto& info) { return info.param.name; });

// The engine's answer to "when may a routine wake next", which bounds the idle sleep.
struct WakeCase {
    std::string name;
    // Picks the await in the switch below. Kinds 2 to 4 have no time to count down, so a frame is
    // needed at once and the expected wake is 0.
    int kind;  // 0 seconds, 1 real seconds, 2 next frame, 3 until, 4 end of frame
    float seconds;
    float timeScale;
    double expected;  // right after the routine began to wait
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWake : public tumblix::test::EngineFixture,
                    public testing::WithParamInterface<WakeCase> {};

// Starts one routine on an otherwise empty engine and asks how long it will sleep, in real
// seconds. No frame runs between the start and the question, so the full wait is still left.
TEST_P(RoutineWake, IsTheTimeLeftOnTheEarliestWait) {
    const WakeCase& c = GetParam();
    auto* host = engine().CreateObject("Host")->AddComponent<HookLog>();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextRoutineWake())) << "nothing waits yet";
    engine::Time::SetTimeScale(c.timeScale);
    Tick();  // the time scale applies from this frame
    // The case is passed by value, so the routine keeps its own copy in its frame and does not
    // depend on the lambda object after this statement.
    host->StartRoutine([](WakeCase w) -> engine::Routine {
        switch (w.kind) {
            case 0:
                co_await engine::WaitForSeconds(w.seconds);
                break;
            case 1:
                co_await engine::WaitForRealSeconds(w.seconds);
                break;
            case 2:
                co_await engine::NextFrame();
                break;
            case 3:
                // The engine cannot predict when a condition will turn true, so even one that
                // stays false needs checking each frame and reports 0.
                co_await engine::WaitUntil([] { return false; });
                break;
            default:
                co_await engine::EndOfFrame();
                break;
        }
    }(c));
    double got = engine().SecondsUntilNextRoutineWake();
    if (std::isinf(c.expected)) {
        EXPECT_TRUE(std::isinf(got)) << got;
    } else {
        EXPECT_NEAR(got, c.expected, 1e-4);
    }
}

// Scaled waits are converted to real time by dividing by the time scale: 1.0 s at half speed is
// 1.0 / 0.5 = 2.0 s, and at scale 0 it is never reached, so the answer is infinity. Real seconds
// stay at 0.5 even with time stopped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWake,
    testing::Values(WakeCase{"scaled_seconds", 0, 1.0f, 1.0f, 1.0},
                    WakeCase{"scaled_seconds_at_half_speed", 0, 1.0f, 0.5f, 2.0},
                    WakeCase{"scaled_seconds_with_time_stopped", 0, 1.0f, 0.0f,
                             std::numeric_limits<double>::infinity()},
                    WakeCase{"real_seconds_ignore_the_scale", 1, 0.5f, 0.0f, 0.5},
                    WakeCase{"next_frame", 2, 0, 1.0f, 0}, WakeCase{"condition", 3, 0, 1.0f, 0},
                    WakeCase{"end_of_frame", 4, 0, 1.0f, 0}),
    [](const auto& info) { return info.param.name; });

// The engine's answer to "when is the next frame needed", the idle sleep of a window: the
// routines (above), the tweens' delays, wake sources, frame requests and posted work.
struct NextWakeCase {
    std::string name;
    // Receives the engine and a plain target object for tweens. It runs between two frames, so
    // what it starts has lived through one frame when the answer is read.
    std::function<void(engine::Engine&, engine::SceneObject*)> arrange;
    double expected;  // seconds, right after arranging and one frame
};

void PrintTo(const NextWakeCase& c, std::ostream* os) {
    *os << c.name;
}

class EngineNextWake : public tumblix::test::EngineFixture,
                       public testing::WithParamInterface<NextWakeCase> {};

// The first Tick and check prove that the scene asks for nothing by itself, so the later answer
// comes from what arrange added. The second Tick then uses up one frame of the delays and timers.
TEST_P(EngineNextWake, IsTheEarliestDeadline) {
    const NextWakeCase& c = GetParam();
    engine::SceneObject* target = engine().CreateObject("Target");
    Tick();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake())) << "a still scene waits for input";
    c.arrange(engine(), target);
    Tick();
    const double got = engine().SecondsUntilNextWake();
    if (std::isinf(c.expected)) {
        EXPECT_TRUE(std::isinf(got)) << got;
    } else {
        EXPECT_NEAR(got, c.expected, 1e-4);
    }
}

constexpr double kStep = 1.0 / 60.0;  // the fixture's frame
const double kNever = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineNextWake,
    testing::Values(
        NextWakeCase{"tween_delay_left",
                     [](engine::Engine&, engine::SceneObject* o) {
                         engine::Tweens::MoveX(o, 100, 1.0f).SetDelay(0.5f);
                     },
                     0.5 - kStep},  // made a frame ago: it waited one frame of the delay
        NextWakeCase{"tween_delay_at_half_speed",
                     [](engine::Engine&, engine::SceneObject* o) {
                         engine::Time::SetTimeScale(0.5f);
                         // At half speed the frame takes only 1/120 s off the delay. The remaining
                         // 0.4917 scaled seconds need twice as long in real time, about 0.983 s.
                         engine::Tweens::MoveX(o, 100, 1.0f).SetDelay(0.5f);
                     },
                     (0.5 - 0.5 * kStep) / 0.5},
        NextWakeCase{"scaled_tween_delay_with_time_stopped",
                     [](engine::Engine&, engine::SceneObject* o) {
                         engine::Time::SetTimeScale(0.0f);
                         engine::Tweens::MoveX(o, 100, 1.0f).SetDelay(0.5f);
                     },
                     kNever},
        NextWakeCase{"unscaled_tween_delay_with_time_stopped",
                     [](engine::Engine&, engine::SceneObject* o) {
                         engine::Time::SetTimeScale(0.0f);
                         // SetUpdate(true) moves the tween to unscaled time, so its delay keeps
                         // running at time scale 0. The row above is the same tween without it and
                         // never comes due.
                         engine::Tweens::MoveX(o, 100, 1.0f).SetDelay(0.5f).SetUpdate(true);
                     },
                     0.5 - kStep},
        NextWakeCase{"paused_tween_never",
                     [](engine::Engine&, engine::SceneObject* o) {
                         engine::Tweens::MoveX(o, 100, 1.0f).Pause();
                     },
                     kNever},
        NextWakeCase{"moving_tween_next_frame",
                     [](engine::Engine&, engine::SceneObject* o) {
                         // The delayed tween alone would allow a sleep of almost 2 s. The second
                         // one is already moving, and its need for the next frame wins.
                         engine::Tweens::MoveX(o, 100, 1.0f).SetDelay(2.0f);
                         engine::Tweens::MoveX(o, 50, 1.0f);
                     },
                     0.0},
        NextWakeCase{"earliest_wake_source",
                     [](engine::Engine& e, engine::SceneObject*) {
                         e.AddWakeSource([] { return 3.0; });
                         e.AddWakeSource([] { return 1.5; });
                     },
                     1.5},
        NextWakeCase{"removed_wake_source_never",
                     [](engine::Engine& e, engine::SceneObject*) {
                         // AddWakeSource returns the handle that RemoveWakeSource takes, so the
                         // source is gone again before the frame runs.
                         e.RemoveWakeSource(e.AddWakeSource([] { return 1.0; }));
                     },
                     kNever},
        NextWakeCase{"routine_before_wake_source",
                     [](engine::Engine& e, engine::SceneObject*) {
                         // This source answers 3.0 whenever it is asked, while the routine's 1.0 s
                         // has shrunk to about 0.983 s, so the routine is the earlier of the two.
                         e.AddWakeSource([] { return 3.0; });
                         e.StartRoutine(
                             []() -> engine::Routine { co_await engine::WaitForSeconds(1.0f); }());
                     },
                     1.0 - kStep},
        NextWakeCase{"waking_if_wait_unwanted",
                     [](engine::Engine& e, engine::SceneObject*) {
                         e.StartRoutine([]() -> engine::Routine {
                             co_await engine::WaitForSecondsWakingIf(1.0f, [] { return false; });
                         }());
                     },
                     kNever},
        NextWakeCase{"waking_if_wait_wanted",
                     [](engine::Engine& e, engine::SceneObject*) {
                         e.StartRoutine([]() -> engine::Routine {
                             co_await engine::WaitForSecondsWakingIf(1.0f, [] { return true; });
                         }());
                     },
                     1.0 - kStep},
        NextWakeCase{"waking_if_condition_that_throws_wakes",
                     [](engine::Engine& e, engine::SceneObject*) {
                         e.StartRoutine([]() -> engine::Routine {
                             // A condition that throws counts as wanted: the wait keeps its
                             // deadline in the answer, and the exception does not escape from the
                             // query.
                             co_await engine::WaitForSecondsWakingIf(
                                 1.0f, []() -> bool { throw std::runtime_error("no answer"); });
                         }());
                     },
                     1.0 - kStep},
        NextWakeCase{"frame_request_in_this_frame",
                     [](engine::Engine& e, engine::SceneObject*) {
                         // Made from a hook inside the second Tick, because a request placed
                         // directly in arrange would end with that frame and leave infinity.
                         e.AddPhaseHook(engine::FramePhase::Render,
                                        [&e] { e.RequestFrameWithin(0.25); });
                     },
                     0.25},
        NextWakeCase{"posted_work",
                     [](engine::Engine& e, engine::SceneObject*) {
                         e.AddPhaseHook(engine::FramePhase::Render,
                                        [&e] { e.mainThread().Post([] {}); });
                     },
                     0.0},
        NextWakeCase{"posted_platform_event",
                     [](engine::Engine& e, engine::SceneObject*) {
                         // Posted late in the frame, so the event is still queued when the
                         // question is asked and the next frame is needed at once to deliver it.
                         e.AddPhaseHook(engine::FramePhase::Render, [&e] { e.PostFocus(true); });
                     },
                     0.0}),
    [](const auto& info) { return info.param.name; });

// A frame request lasts until the next frame: one frame later the scene is still again.
TEST_F(RunLoopTest, AFrameRequestEndsWithTheNextFrame) {
    engine().RequestFrameWithin(0.0);
    // Exact equality is fine here: the request was for 0.0 and no frame has run that could change
    // it.
    EXPECT_EQ(engine().SecondsUntilNextWake(), 0.0);
    Tick();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake()));
}

// A waking-if wait ends on the frame its time is up, whatever its condition says, so runs on the
// virtual clock are the same as with WaitForSeconds.
TEST_F(RunLoopTest, AWakingIfWaitEndsLikeWaitForSeconds) {
    std::vector<std::int64_t> plain, wakingIf;
    // The vectors are handed over by reference and belong to the test body, so both routines have
    // to finish before it returns.
    hooks->StartRoutine([](std::vector<std::int64_t>& out) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            co_await engine::WaitForSeconds(0.25f);
            out.push_back(engine::Time::frameCount());
        }
    }(plain));
    hooks->StartRoutine([](std::vector<std::int64_t>& out) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            // The condition stays false throughout, the case in which this wait differs most from
            // WaitForSeconds as far as idle sleep goes. The frames on which it ends must still be
            // identical.
            co_await engine::WaitForSecondsWakingIf(0.25f, [] { return false; });
            out.push_back(engine::Time::frameCount());
        }
    }(wakingIf));
    // Three waits of 0.25 s take about 45 frames at 1/60 s, so 60 leaves some room.
    for (int i = 0; i < 60; ++i) Tick();
    // Without this check, two empty lists would compare equal and the test would pass even if
    // neither routine had ever resumed.
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_EQ(wakingIf, plain);
}

}  // namespace
