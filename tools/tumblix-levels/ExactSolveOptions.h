#pragma once

#include <cstddef>

namespace tumblix::levels {

/// Limits of one exact solve.
struct ExactSolveOptions {
    /// Wall-clock budget in seconds; default 60. The search stops at the first check past it.
    double timeBudgetSeconds = 60;
    /// Budget for the search's tables in bytes; default 1 GiB.
    std::size_t memoryBudgetBytes = std::size_t{1} << 30;
};

}  // namespace tumblix::levels
