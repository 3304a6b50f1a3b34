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

    /// Adds `amount` (of either sign) to `counter`, stopping at the bounds of its type.
    template <class Int>
    static void Add(Int& counter, Int amount) {
        if (amount > 0 && counter > std::numeric_limits<Int>::max() - amount) {
            counter = std::numeric_limits<Int>::max();
        } else if (amount < 0 && counter < std::numeric_limits<Int>::min() - amount) {
            counter = std::numeric_limits<Int>::min();
        } else {
            counter += amount;
        }
    }
};

}  // namespace tumblix
