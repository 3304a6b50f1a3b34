#pragma once

namespace tumblix {

/// One move: the top ball of tube `from` goes onto tube `to` (0-based tube indices).
struct Move {
    /// Index of the tube the ball leaves.
    int from = 0;
    /// Index of the tube the ball lands on.
    int to = 0;

    friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace tumblix
