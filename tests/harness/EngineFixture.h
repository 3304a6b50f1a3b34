#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "tests/harness/EngineHarness.h"

namespace tumblix::test {

/// GoogleTest fixture: a fresh EngineHarness per test (1/60 s frames, log captured), made from
/// the description a derived fixture passes (TestEngineDesc() by default).
/// TearDown shuts the engine down, so the hooks that run then still see the members of a
/// derived fixture (keep what hooks write to there, not in locals of the test body).
class EngineFixture : public ::testing::Test {
  protected:
    explicit EngineFixture(engine::EngineDesc desc = TestEngineDesc())
        : harness_(1.0 / 60.0, std::move(desc)) {}

    void TearDown() override { harness_.engine().Shutdown(); }
    engine::Engine& engine() { return harness_.engine(); }
    engine::LogCapture& log() { return harness_.log(); }
    EngineHarness& harness() { return harness_; }
    /// The test's engine made again from `desc` (see EngineHarness::Restart); for a test that
    /// needs another description than its fixture's, before it builds anything.
    void Restart(engine::EngineDesc desc) { harness_.Restart(std::move(desc)); }
    void Tick() { harness_.Tick(); }
    void AdvanceFrames(long frames) { harness_.AdvanceFrames(frames); }
    long AdvanceSeconds(double seconds) { return harness_.AdvanceSeconds(seconds); }
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        return harness_.AdvanceUntil(condition, maxSeconds);
    }

  private:
    EngineHarness harness_;
};

}  // namespace tumblix::test
