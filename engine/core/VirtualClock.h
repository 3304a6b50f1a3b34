#pragma once

#include "engine/core/Clock.h"

namespace engine {

/// A clock of fixed steps, for tests and headless runs: every frame lasts `step` seconds.
class VirtualClock : public Clock {
  public:
    /// step: seconds per frame; default 1/60. Values <= 0 are taken as the default.
    explicit VirtualClock(double step = 1.0 / 60.0);
    /// Returns the step.
    float NextDelta() override { return static_cast<float>(step_); }
    /// Seconds per frame.
    double step() const { return step_; }
    void SetStep(double step);
    /// Number of whole frames needed to cover at least `seconds` (0 for seconds <= 0).
    long FramesFor(double seconds) const;

  private:
    double step_;
};

}  // namespace engine
