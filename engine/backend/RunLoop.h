#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/core/WallClock.h"

namespace engine {

class Engine;
class ScriptRunner;

/// Setup of the run loop.
struct RunSettings {
    /// Frames of a fixed length (the virtual clock) instead of wall time; default true. Headless
    /// runs, scripted runs and screenshot runs use it so they repeat exactly.
    bool fixedStep = true;
    /// Seconds per frame with a fixed step; default 1/60.
    double step = 1.0 / 60.0;
    /// Stop after this many frames (one more frame delivers OnQuit); default -1 (until quit).
    long frames = -1;
    /// With `frames`: write a PNG of the last frame here before stopping; default none.
    std::string screenshotPath{};
    /// Longest sleep of an idle window, seconds; default infinity: a still window sleeps until
    /// input, work posted from another thread (which wakes it) or the engine's next deadline
    /// (a routine's wait, a tween's delay, a timer), whichever comes first.
    double idleWakeLimit = std::numeric_limits<double>::infinity();
};

/// Counters of a run, for tests and benchmarks.
struct RunStats {
    std::int64_t frames = 0;     ///< frames ticked
    std::int64_t drawn = 0;      ///< frames the window really drew
    std::int64_t idleWaits = 0;  ///< sleeps until input or the next routine wake-up
};

/// The app's main loop over one platform: platform events into the engine (pointers to the
/// event system, keys to the keyboard, focus, pause and quit to the engine), the script's
/// input, one Engine::Tick per frame with the platform drawing in the render step, screenshots,
/// and pacing. A window caps frames at App::TargetFrameRate (60 when unset); on the wall clock,
/// a window with nothing animating (no input, the last frame identical to the one before, and
/// Engine::SecondsUntilNextWake beyond the next frame: no tween moving, no routine due, no
/// posted work) sleeps until input, a post from another thread (the main-thread queue wakes the
/// platform) or that deadline instead of drawing. Closing the window or App::Quit() delivers
/// OnQuit in one last frame.
class RunLoop {
  public:
    /// Wires the loop to `engine` and `platform` (both must outlive it) and tells the engine's
    /// Screen the platform's size.
    RunLoop(Engine& engine, Platform& platform, const RunSettings& settings = {});
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    /// Drives the run with a script (not owned; null for none). A headless run quits when the
    /// script has run to its end.
    void SetScript(ScriptRunner* script) { script_ = script; }

    /// Runs until quit, the frame limit or a script failure. Returns the exit status: 0, or 1
    /// when a screenshot could not be written or the script failed.
    int Run();
    /// Runs one frame: events, script, tick, screenshots. False once the run has ended.
    bool Step();
    /// Asks the loop to end (as closing the window does): OnQuit runs in one last frame.
    void RequestQuit() { quitRequested_ = true; }
    /// Counters so far.
    const RunStats& stats() const { return stats_; }
    /// The exit status so far.
    int status() const { return status_; }

    /// True when the loop may sleep now: the wall clock runs, nothing came in, the last frame
    /// drew nothing new and the engine needs no frame for longer than one frame. `timeout` gets
    /// the sleep: the engine's next deadline (infinity: none), at most idleWakeLimit.
    bool ShouldIdle(double& timeout) const;

  private:
    void Dispatch(const PlatformEvent& event);
    void Pace();

    Engine& engine_;
    Platform& platform_;
    RunSettings settings_;
    ScriptRunner* script_ = nullptr;
    WallClock wall_;
    std::vector<PlatformEvent> events_;
    std::vector<int> fingersDown_;
    RunStats stats_;
    int renderHook_ = 0;
    int status_ = 0;
    bool inputThisFrame_ = false;
    bool pausedThisFrame_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool ended_ = false;
};

}  // namespace engine
