/*
 * Checks the engine's log capture and its random generators. A capture object collects the lines
 * logged while it lives, and the tests read them back by level, text and context. Generators are
 * tested as separate objects with fixed seeds, which keeps each run repeatable, and then through
 * the static calls, which depend on the engine that is current.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

TEST(Log, CaptureSeesLinesOfEveryLevelWithContext) {
    engine::LogCapture capture;
    engine::Log::Error("DataManager :: LoadData :: Exception --> bad", "DataManager");
    engine::Log::Warning("careful");
    engine::Log::Info("hello");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].context, "DataManager");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "LoadData"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Info, "LoadData"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning), std::vector<std::string>{"careful"});
}

TEST(Random, SameSeedSameSequence) {
    engine::RandomState a(42), b(42), c(43);
    bool differs = false;
    // The equal seeds must agree on each draw, while the third seed needs to differ only once,
    // since unrelated sequences may share single values.
    for (int i = 0; i < 100; ++i) {
        int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesMaximumAndCoversEveryValue) {
    engine::RandomState r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    // The possible values are 3, 4, 5, 6 and 7. With 2000 draws a missing one points to a wrong
    // range, not to bad luck.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    engine::RandomState r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Log, ExceptionsAreReportedInOneFormWithTheirMessage) {
    engine::LogCapture capture;
    engine::Log::Exception("DataManager", "LoadData", "bad record", "ctx");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "DataManager :: LoadData :: Exception --> bad record");
    EXPECT_EQ(capture.Lines()[0].context, "ctx");

    EXPECT_EQ(engine::Log::Describe(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
    // A thrown int carries no message, so it gets the same fallback text as a null exception
    // pointer.
    EXPECT_EQ(engine::Log::Describe(std::make_exception_ptr(42)), "unknown exception");
    EXPECT_EQ(engine::Log::Describe(nullptr), "unknown exception");
}

TEST(Random, StaticCallsUseTheCurrentEnginesGenerator) {
    // This must come before the engine below is built: with no engine there is no generator to
    // use, and the call throws.
    EXPECT_THROW(engine::Random::Value(), std::logic_error);
    engine::Engine seeded(engine::EngineDesc{.randomSeed = 5});
    const int first = engine::Random::Range(0, 1 << 30);
    EXPECT_EQ(first, engine::RandomState(5).Range(0, 1 << 30));
    // Seeding again restarts the sequence, so the first draw repeats.
    engine::Random::InitState(5);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
    {
        engine::Engine other;  // its own generator, seeded 0
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), engine::RandomState(0).Range(0, 1 << 30));
    }
    // The inner engine was current only during its lifetime; once it is destroyed, static calls go
    // back to the outer engine's generator.
    EXPECT_EQ(&engine::Random::State(), &seeded.random());
}

}  // namespace
