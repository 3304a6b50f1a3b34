#pragma once

namespace engine {

/// Produces the frame duration that the loop hands to Engine::Tick.
class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since the previous call (the first call gives a plausible first frame).
    virtual float NextDelta() = 0;
};

}  // namespace engine
