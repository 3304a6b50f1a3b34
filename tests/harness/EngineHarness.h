#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tumblix::test {

/// The description a harness's engine gets unless a test gives its own: the defaults, with
/// App::OpenURL only recording (no handler is started).
engine::EngineDesc TestEngineDesc();
/// TestEngineDesc() reading the resources below `resourcesRoot`.
engine::EngineDesc TestEngineDesc(std::filesystem::path resourcesRoot);

/// A fresh engine running headless on a virtual clock, with the log captured. Each harness is
/// its own world: its engine, with its own store, resources root, app facts and generator, is
/// the current one while it lives. Its description is fixed when the engine is made: a test that
/// needs another gives it to the constructor, or to Restart before it builds anything.
class EngineHarness {
  public:
    /// step: seconds per frame; default 1/60.
    explicit EngineHarness(double step = 1.0 / 60.0, engine::EngineDesc desc = TestEngineDesc());
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    /// Makes the engine again from `desc`: the old one (and everything it held) is destroyed,
    /// the new one is current. Pointers into the old engine dangle afterwards.
    void Restart(engine::EngineDesc desc);

    engine::Engine& engine() { return *engine_; }
    engine::VirtualClock& clock() { return clock_; }
    /// Lines logged since the harness started.
    engine::LogCapture& log() { return *log_; }

    /// Runs one frame of one clock step.
    void Tick();
    /// Runs `frames` frames.
    void AdvanceFrames(long frames);
    /// Runs the fewest whole frames that cover `seconds` of unscaled time (0.25 s at 1/60 s is
    /// 15 frames); returns the number run.
    long AdvanceSeconds(double seconds);
    /// Runs frames until `condition` holds, at most `maxSeconds` of unscaled time; returns
    /// whether it held.
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds = 10.0);

  private:
    std::unique_ptr<engine::LogCapture> log_;
    engine::VirtualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tumblix::test
