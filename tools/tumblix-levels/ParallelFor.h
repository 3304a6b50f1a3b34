#pragma once

#include <cstddef>
#include <functional>

namespace tumblix::levels {

/// Runs body(i) for every i in [0, count) on up to `threads` threads (0: one per hardware
/// thread). Items are handed out in order; results must go to per-item slots so the outcome
/// does not depend on which thread ran what. The first exception a body throws is rethrown
/// once every thread has stopped.
class ParallelFor {
  public:
    /// See the class comment.
    static void Run(std::size_t count, int threads, const std::function<void(std::size_t)>& body);
    /// The thread count used for `threads` (0 means one per hardware thread, at least 1).
    static int ThreadCount(int threads);
};

}  // namespace tumblix::levels
