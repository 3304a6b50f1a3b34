/*
 * Checks the countdown timer in two ways: its text formatting as a pure function, and its
 * behaviour over simulated frames. The fixture ties a timer to a label and stores the time of
 * every completion callback. Tests start a countdown, advance the engine clock, then compare the
 * label and the number of completions, including restarts and starts with zero or less.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/presentation/TimerUI.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::TimerUI;

struct FormatCase {
    int seconds;
    const char* label;
};

class TimerFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimerFormat, ShowsMinutesAndSeconds) {
    EXPECT_EQ(TimerUI::FormatTime(GetParam().seconds), GetParam().label);
}

// Minutes are not carried into hours, so 3661 = 61 * 60 + 1 reads "61 min 1 sec". Whole minutes
// drop the seconds part but keep the trailing space, as in "1 min ".
INSTANTIATE_TEST_SUITE_P(Cases, TimerFormat,
                         ::testing::Values(FormatCase{0, "0 sec"}, FormatCase{1, "1 sec"},
                                           FormatCase{59, "59 sec"}, FormatCase{60, "1 min "},
                                           FormatCase{61, "1 min 1 sec"}, FormatCase{120, "2 min "},
                                           FormatCase{125, "2 min 5 sec"},
                                           FormatCase{3599, "59 min 59 sec"},
                                           FormatCase{3600, "60 min "},
                                           FormatCase{3661, "61 min 1 sec"},
                                           // Below 0 the timer shows nothing left.
                                           FormatCase{-1, "0 sec"}, FormatCase{-61, "0 sec"}));

// A timer on a label; each change of the label is recorded with its frame time.
class TimerUITest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        engine::SceneObject* object = engine().CreateObject("Timer");
        label = object->AddComponent<engine::Text>();
        timer = object->AddComponent<TimerUI>();
        timer->targetLabel = label;
        timer->onComplete = [this] { completions.push_back(Now()); };
    }
    double Now() const { return engine::Time::timeAsDouble(); }
    // Runs `seconds` and returns the label changes as "t:text" (t in whole tenths).
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> changes;
        std::string last = label->text();
        // Adding 0.5 before the cast rounds to the nearest frame at 60 per second, so 1.5 seconds
        // become 90 frames.
        const long frames = static_cast<long>(seconds * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) {
            Tick();
            // The label is sampled once per frame, so several changes within one frame would be
            // recorded as one. The text present on entry is not reported.
            if (label->text() != last) {
                last = label->text();
                // Rounding to tenths hides a delay of a frame: a change at 1.017 s gives 10.17 +
                // 0.5, cut to 10.
                changes.push_back(std::to_string(static_cast<int>(Now() * 10.0 + 0.5)) + ":" +
                                  last);
            }
        }
        return changes;
    }

    engine::Text* label = nullptr;
    TimerUI* timer = nullptr;
    std::vector<double> completions;
};

TEST_F(TimerUITest, CountsDownOneSecondAtATimeAndCompletesOnceAtZero) {
    Tick();
    const double start = Now();
    timer->SetSecondsLeft(3);
    EXPECT_EQ(label->text(), "3 sec");
    // Watching for five seconds runs two past the end, so a further label change or a second
    // completion would show up.
    const auto changes = Watch(5.0);
    const int t0 = static_cast<int>(start * 10.0 + 0.5);
    EXPECT_EQ(changes, (std::vector<std::string>{std::to_string(t0 + 10) + ":2 sec",
                                                 std::to_string(t0 + 20) + ":1 sec",
                                                 std::to_string(t0 + 30) + ":0 sec"}));
    ASSERT_EQ(completions.size(), 1u);
    // Completion can fall on the frame after the exact moment, hence a tolerance of one frame plus
    // a little for floating-point error.
    EXPECT_NEAR(completions[0], start + 3.0, 1.0 / 60.0 + 1e-9);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(TimerUITest, SixtyOneSecondsPassThroughAWholeMinute) {
    timer->SetSecondsLeft(61);
    EXPECT_EQ(label->text(), "1 min 1 sec");
    AdvanceSeconds(1.0);
    EXPECT_EQ(label->text(), "1 min ");
    AdvanceSeconds(1.0);
    EXPECT_EQ(label->text(), "59 sec");
}

TEST_F(TimerUITest, ANewStartReplacesTheRunningCountdown) {
    timer->SetSecondsLeft(2);
    // The old countdown would have ended 0.5 s after the restart. The single completion at the
    // end, 10.5 s after it, shows that the old one never fired.
    AdvanceSeconds(1.5);
    timer->SetSecondsLeft(10);
    EXPECT_EQ(label->text(), "10 sec");
    AdvanceSeconds(1.0);
    EXPECT_EQ(label->text(), "9 sec");  // counted from the restart, not the old second
    AdvanceSeconds(9.5);
    EXPECT_EQ(label->text(), "0 sec");
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TimerUITest, ZeroOrLessLeavesARunningCountdownAlone) {
    timer->SetSecondsLeft(5);
    AdvanceSeconds(1.0);
    // Zero or a negative value neither stops nor finishes the countdown. It continues from 4, and
    // the next 4.1 s pass its original end at 5 s.
    for (int ignored : {0, -3}) timer->SetSecondsLeft(ignored);
    EXPECT_EQ(label->text(), "4 sec");
    EXPECT_EQ(timer->SecondsLeft(), 4);
    AdvanceSeconds(4.1);
    EXPECT_EQ(completions.size(), 1u);
}

// Zero on an idle timer is not a countdown that ends at once: no completion is reported, even
// after two seconds.
TEST_F(TimerUITest, ZeroOnAnIdleTimerStartsNothing) {
    timer->SetSecondsLeft(0);
    AdvanceSeconds(2.0);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(timer->IsCounting());
}

}  // namespace
