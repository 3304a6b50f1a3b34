/*
 * Measures real time between NextDelta calls on the steady clock and caps it; SleepUntilNextFrame
 * counts from the moment NextDelta last stored.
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
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // With maxDelta 1/3 and an allowed sleep of 2 s, a gap of 2.1 s passes whole and one of 5 s is
    // cut to about 2.33 s.
    const double limit = static_cast<double>(maxDelta_) + allowedSleep_;
    allowedSleep_ = 0.0;
    return static_cast<float>(std::clamp(dt, 0.0, limit));
}

void WallClock::AllowSleep(double seconds) {
    if (seconds > 0.0) allowedSleep_ = seconds;  // infinity stays infinity: no cut
}

double WallClock::SecondsSinceStart() const {
    return std::chrono::duration<double>(Steady::now() - start_).count();
}

void WallClock::SleepUntilNextFrame(int frameRate) const {
    if (frameRate <= 0) return;
    auto due = last_ + std::chrono::duration_cast<Steady::duration>(
                           std::chrono::duration<double>(1.0 / frameRate));
    // A due time already past returns at once.
    std::this_thread::sleep_until(due);
}

}  // namespace engine
