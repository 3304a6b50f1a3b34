#pragma once

#include <cstdint>
#include <limits>

namespace tumblix {

/// Stored counters (sessions, plays) that stop at the top of their type instead of overflowing.
class SaturatingCounter {
  public:
    /// Adds one to `counter` unless it holds the largest value of its type already.
    template <class Int>
    static void Increment(Int& counter) {
        if (counter < std::numeric_limits<Int>::max()) ++counter;
    }
};

}  // namespace tumblix
