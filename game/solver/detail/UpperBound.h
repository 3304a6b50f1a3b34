#pragma once

// A short solution found fast, not proven shortest: the exact search's upper bound.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/detail/PackedBoard.h"

namespace tumblix::levels::detail {

/// How hard FindUpperPath tries.
struct UpperBoundOptions {
    /// Widths of the beam searches, run in order; each later one only looks for a path shorter
    /// than the best so far. Default: 32, 256, then 1024.
    std::vector<int> beamWidths = {32, 256, 1024};
    /// Rounds of the shortcut pass over the best path (each round looks for every detour of up
    /// to three moves that one, two or three moves replace); stops early once a round finds none.
    int shortcutRounds = 4;
    /// A proven lower bound on the shortest length (0: none known): once a path this short is
    /// found, no wider beam can beat it and the work stops.
    int enough = 0;
    /// True: a ball only onto an empty tube or its own kind (see ExactSolveOptions::MoveRule).
    bool sameColour = false;
    /// Work stops once the beam's tables would take more than this many bytes.
    std::size_t memoryBudgetBytes = std::size_t{1} << 30;
    /// Work stops past this moment, keeping the best path so far.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

/// What FindUpperPath found.
struct UpperPath {
    /// Boards in canonical form from the start (first) to a won board (last), each one move
    /// after the one before; empty when no won board was reached.
    std::vector<PackedBoard> boards;
    /// Boards whose children were generated, over all passes.
    std::uint64_t expanded = 0;
    /// True when the deadline or the memory budget cut the work short.
    bool cut = false;
};

/// Looks for a short winning path from `root` (canonical form) by beam searches ranked by the
/// quick bound (HomeBound::Quick), then shortens the best one found by replacing detours with
/// shorter move sequences. Deterministic for the same input and options, unless the deadline
/// cuts it. The result's length is an upper bound on the shortest solution, nothing more.
UpperPath FindUpperPath(const PackedBoard& root, int tubeCount, int kinds,
                        const UpperBoundOptions& options = {});

/// Shortens `path` (boards from a start to a won board, each one move after the one before) in
/// place: a stretch between two of its boards is replaced by a shorter one through boards at
/// most two moves from its start (and, under the game's rule, whose moves can be taken back,
/// one move from its end). Returns the number of moves removed.
int ShortenPath(std::vector<PackedBoard>& path, int tubeCount, const UpperBoundOptions& options);

/// HomeBound::Quick's value for a board in canonical form (empty tubes last), from a table of
/// every tube code's gains: the beam asks it of every board it makes.
int QuickBound(const PackedBoard& board, int tubeCount, int kinds);

/// True when every tube of the board is empty or full of one kind.
bool IsWonPacked(const PackedBoard& board, int tubeCount);

}  // namespace tumblix::levels::detail
