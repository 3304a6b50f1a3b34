#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

/// The app's clock: real elapsed time between frames, capped so that a stall (a suspended
/// process, a debugger) does not jump the game forward.
class WallClock : public Clock {
  public:
    /// maxDelta: longest frame reported, seconds; default 1/3.
    explicit WallClock(float maxDelta = 1.0f / 3.0f);
    /// Seconds since the previous call, at most maxDelta; the first call gives 0.
    float NextDelta() override;
    /// Wall seconds since this clock was made (for Engine::SetRealtimeSource).
    double SecondsSinceStart() const;
    /// Sleeps until 1/frameRate seconds have passed since the previous NextDelta; nothing for
    /// frameRate <= 0.
    void SleepUntilNextFrame(int frameRate) const;
    /// Says the time until the next NextDelta includes a chosen sleep of up to `seconds`
    /// (infinity: as long as it lasted): that delta may then be up to `seconds` plus maxDelta,
    /// so game time keeps up with the wall across an idle wait, while a stall beyond the
    /// chosen sleep is still cut.
    void AllowSleep(double seconds);

  private:
    using Steady = std::chrono::steady_clock;
    float maxDelta_;
    double allowedSleep_ = 0.0;  // seconds of chosen sleep in the next delta
    Steady::time_point start_;
    Steady::time_point last_;
    bool first_ = true;
};

}  // namespace engine
