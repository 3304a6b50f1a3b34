/*
 * Measures real time between frames on the steady clock and paces frames from the same reading.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <thread>

namespace engine {

WallClock::WallClock(float maxDelta)
    : maxDelta_(maxDelta > 0.0f ? maxDelta : 1.0f / 3.0f), start_(Steady::now()), last_(start_) {}

float WallClock::NextDelta() {
    auto now = Steady::now();
    if (first_) {
        first_ = false;
        last_ = now;
        return 0.0f;
    }
    float dt = std::chrono::duration<float>(now - last_).count();
    // Takes the uncapped reading, so time above the cap is dropped, not carried over: with a cap
    // of 1/3, a 5 second stall reports 1/3 once.
    last_ = now;
    return std::clamp(dt, 0.0f, maxDelta_);
}

double WallClock::SecondsSinceStart() const {
    return std::chrono::duration<double>(Steady::now() - start_).count();
}

void WallClock::SleepUntilNextFrame(int frameRate) const {
    if (frameRate <= 0) return;
    // Counted from the last NextDelta, so work already done is included: at 50 frames per second,
    // 12 ms of work leaves 8 ms of sleep.
    auto due = last_ + std::chrono::duration_cast<Steady::duration>(
                           std::chrono::duration<double>(1.0 / frameRate));
    std::this_thread::sleep_until(due);
}

}  // namespace engine
