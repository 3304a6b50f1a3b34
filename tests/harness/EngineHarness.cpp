/*
 * Runs a test's engine frame by frame on a virtual clock: the Advance methods turn seconds into
 * whole frames and end in Tick(), which hands the engine the clock's next step. Log capture, clock
 * and engine are built in that order.
 */
#include "tests/harness/EngineHarness.h"

#include <utility>

namespace tumblix::test {

engine::EngineDesc TestEngineDesc() {
    engine::EngineDesc desc = engine::DefaultEngineDesc();
    desc.app.openUrls = false;
    return desc;
}

engine::EngineDesc TestEngineDesc(std::filesystem::path resourcesRoot) {
    engine::EngineDesc desc = TestEngineDesc();
    desc.resourcesRoot = std::move(resourcesRoot);
    return desc;
}

EngineHarness::EngineHarness(double step, engine::EngineDesc desc)
    : log_(std::make_unique<engine::LogCapture>()),
      clock_(step),
      engine_(std::make_unique<engine::Engine>(std::move(desc))) {}

EngineHarness::~EngineHarness() {
    engine_.reset();  // hooks that run while the world goes still log into the capture
    log_.reset();
}

void EngineHarness::Restart(engine::EngineDesc desc) {
    // The old engine goes before its successor is built, so the two never overlap; clock and log
    // capture carry on.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(std::move(desc));
}

void EngineHarness::Tick() {
    engine_->Tick(clock_.NextDelta());
}

void EngineHarness::AdvanceFrames(long frames) {
    for (long i = 0; i < frames; ++i) Tick();
}

long EngineHarness::AdvanceSeconds(double seconds) {
    long frames = clock_.FramesFor(seconds);
    AdvanceFrames(frames);
    return frames;
}

bool EngineHarness::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    long limit = clock_.FramesFor(maxSeconds);
    for (long i = 0; i < limit; ++i) {
        if (condition()) return true;
        Tick();
    }
    // Looks once more, since the last frame may have made it true.
    return condition();
}

}  // namespace tumblix::test
