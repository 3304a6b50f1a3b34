#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the main thread: any thread may Post; the frame drains the queue in step 2
/// (after the platform events), running each item once, in posting order. Items posted while
/// the queue drains run in the next frame. An exception escaping an item is logged and the
/// rest still run. A sleeping run loop learns of new work through the waker (SetWaker).
class MainThreadQueue {
  public:
    /// Adds work for the main thread, then calls the waker. Thread-safe.
    void Post(std::function<void()> work);
    /// Installs what Post (and Wake) call on the posting thread so a loop sleeping until input
    /// wakes up: thread-safe, quick, never calling back into the queue. Empty for none (default).
    void SetWaker(std::function<void()> waker);
    /// Calls the waker, if any (for other thread-safe posts: the engine's platform events).
    void Wake();
    /// Runs the items posted so far (main thread); returns how many ran.
    std::size_t Drain();
    /// Number of items waiting. Thread-safe.
    std::size_t Pending() const;
    /// Announces an item another thread will post later (the result of background work), so
    /// that a scripted run can wait for it before its next line (ScriptRunner). Thread-safe.
    void Announce();
    /// Posts an item announced by Announce and counts the announcement off. Thread-safe.
    void PostAnnounced(std::function<void()> work);
    /// Items announced and not posted yet. Thread-safe.
    std::size_t Announced() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
    std::function<void()> waker_;
    std::size_t announced_ = 0;
};

}  // namespace engine
