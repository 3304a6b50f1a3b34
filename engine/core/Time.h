#pragma once

#include <cstdint>

#include "engine/core/VirtualClock.h"
#include "engine/core/WallClock.h"

namespace engine {

/// The current engine's clocks (Engine::Current()). All values change only in frame step 1,
/// so they hold still during a frame. Without an engine every value reads 0 (time scale 1).
class Time {
  public:
    /// Scaled seconds since the engine started.
    static float time();
    /// Unscaled seconds since the engine started.
    static float unscaledTime();
    /// Scaled seconds of the current frame (dt * timeScale).
    static float deltaTime();
    /// Unscaled seconds of the current frame.
    static float unscaledDeltaTime();
    /// Factor from unscaled to scaled time; default 1, 0 stops scaled time.
    static float timeScale();
    /// Sets the time scale (negative values are taken as 0); takes effect next frame.
    static void SetTimeScale(float scale);
    /// Frames ticked so far (the first Tick makes it 1).
    static std::int64_t frameCount();
    /// Wall seconds since start when the app installed a real-time source
    /// (Engine::SetRealtimeSource); otherwise the unscaled time (virtual clock runs).
    static float realtimeSinceStartup();
    /// For an OnUpdate that moves something by the clock (not a routine or a tween): a still
    /// window runs the next frame instead of sleeping. Asked again each frame while it moves.
    static void RequestNextFrame();
    /// Exact scaled and unscaled times (double precision), for engine modules.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace engine
