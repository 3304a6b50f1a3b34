/*
 * Checks the queue that carries work from other threads to the main thread. Posting only stores an
 * item; the engine runs the stored items during its next frame, on the thread that ticks it. Items
 * can also be announced before they are ready, which is counted apart from the pending ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using Queue = EngineFixture;

TEST_F(Queue, WorkPostedFromOtherThreadsRunsOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 500;
    const auto mainThread = std::this_thread::get_id();
    std::map<int, std::vector<int>> seen;  // only touched by the items, on the main thread
    bool offMain = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // workers run.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i)
                engine().mainThread().Post([&, t, i] {
                    offMain |= std::this_thread::get_id() != mainThread;
                    seen[t].push_back(i);
                });
        });
    }
    // All posts must be done before counting: 4 threads with 500 items each leave exactly 2000
    // pending.
    for (auto& w : workers) w.join();
    EXPECT_EQ(engine().mainThread().Pending(), static_cast<std::size_t>(kThreads * kItems));
    EXPECT_TRUE(seen.empty());  // nothing runs before a frame
    Tick();
    EXPECT_FALSE(offMain);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads));
    // Order is promised within one thread only; how the four threads interleave is not fixed, so
    // each list is checked by itself.
    for (auto& [t, items] : seen) {
        ASSERT_EQ(items.size(), static_cast<std::size_t>(kItems)) << "thread " << t;
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(items[i], i) << "thread " << t;
    }
}

TEST_F(Queue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    std::vector<std::int64_t> frames;
    engine().mainThread().Post([&] {
        frames.push_back(engine::Time::frameCount());
        engine().mainThread().Post([&] { frames.push_back(engine::Time::frameCount()); });
    });
    // The first frame runs the outer item, which posts the inner one; that runs in frame 2. Were
    // it run in the same drain, an item that keeps posting itself would never let the frame end.
    AdvanceFrames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(Queue, AFailingItemIsLoggedAndTheRestStillRun) {
    bool after = false;
    engine().mainThread().Post([] { throw std::runtime_error("lost connection"); });
    engine().mainThread().Post([&] { after = true; });
    Tick();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Exception --> lost connection"));
}

TEST_F(Queue, AnAnnouncedItemIsCountedUntilItIsPosted) {
    engine::MainThreadQueue& queue = engine().mainThread();
    queue.Announce();
    queue.Announce();
    EXPECT_EQ(queue.Announced(), 2u);
    bool ran = false;
    std::thread worker([&] { queue.PostAnnounced([&] { ran = true; }); });
    worker.join();
    // Posting turns one of the two announced items into a pending one.
    EXPECT_EQ(queue.Announced(), 1u);
    EXPECT_EQ(queue.Pending(), 1u);
    Tick();
    EXPECT_TRUE(ran);
    // An empty function withdraws an announcement: the count drops and nothing is queued.
    queue.PostAnnounced({});  // the other one, with nothing to run
    EXPECT_EQ(queue.Announced(), 0u);
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace tumblix::test
