// WaitUntilSignalled: a condition asked on the first frame after the await and then only after
// its signal is raised; resumes as WaitUntil would; keeps the idle window asleep meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/ChangeSignal.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::Routine;

class SignalledWait : public EngineFixture {
  protected:
    // Awaits the condition `ready` under `signal`, counting each time it is asked, and records
    // the frame it resumed in.
    Routine Waiter() {
        co_await engine::WaitUntilSignalled(signal, [this] {
            ++asks;
            return ready;
        });
        resumedAt = engine::Time::frameCount();
    }
    double Wake() { return engine().SecondsUntilNextRoutineWake(); }

    engine::ChangeSignal signal;
    bool ready = false;
    int asks = 0;
    std::optional<std::int64_t> resumedAt;
};

TEST_F(SignalledWait, AsksOnceAfterTheAwaitThenOnlyAfterARaise) {
    engine().StartRoutine(Waiter());
    EXPECT_EQ(Wake(), 0.0);  // the first look is due next frame
    AdvanceFrames(1);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(std::isinf(Wake()));  // nothing to do until a raise
    AdvanceFrames(30);
    EXPECT_EQ(asks, 1);
    ready = true;  // changed without a raise: not seen
    AdvanceFrames(5);
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(resumedAt);
    ready = false;
    signal.Raise();
    EXPECT_EQ(Wake(), 0.0);
    AdvanceFrames(1);
    EXPECT_EQ(asks, 2);  // asked, still false: waits on
    EXPECT_FALSE(resumedAt);
    EXPECT_TRUE(std::isinf(Wake()));
    ready = true;
    signal.Raise();
    signal.Raise();  // two raises before the next frame: one more ask
    const std::int64_t raisedIn = engine::Time::frameCount();
    AdvanceFrames(3);
    EXPECT_EQ(asks, 3);
    EXPECT_EQ(resumedAt, raisedIn + 1);
    EXPECT_EQ(engine().RoutineCount(), 0u);
}

TEST_F(SignalledWait, AConditionAlreadyTrueResumesOnTheNextFrameAsWaitUntilDoes) {
    ready = true;
    const std::int64_t startedIn = engine::Time::frameCount();
    std::optional<std::int64_t> untilAt;
    // (Coroutine lambdas are kept in a named local: their frame reads the captures from it.)
    auto plain = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return ready; });
        untilAt = engine::Time::frameCount();
    };
    engine().StartRoutine(Waiter());
    engine().StartRoutine(plain());
    AdvanceFrames(2);
    EXPECT_EQ(resumedAt, startedIn + 1);
    EXPECT_EQ(resumedAt, untilAt);
}

TEST_F(SignalledWait, OutlivesItsSignal) {
    auto owned = std::make_unique<engine::ChangeSignal>();
    int asked = 0;
    auto waiter = [&]() -> Routine {
        co_await engine::WaitUntilSignalled(*owned, [&] {
            ++asked;
            return false;
        });
    };
    engine().StartRoutine(waiter());
    AdvanceFrames(1);
    owned.reset();
    AdvanceFrames(3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine().RoutineCount(), 1u);
}

TEST_F(SignalledWait, AThrowingConditionEndsItsRoutineOnly) {
    int after = 0;
    auto throwing = [&]() -> Routine {
        co_await engine::WaitUntilSignalled(
            signal, []() -> bool { throw std::runtime_error("no service"); });
        ++after;
    };
    engine().StartRoutine(throwing());
    engine().StartRoutine(Waiter());
    AdvanceFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine().RoutineCount(), 1u);  // the other one waits on
    EXPECT_FALSE(log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace tumblix::test
