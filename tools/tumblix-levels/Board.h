#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/tumblix-levels/Move.h"

namespace tumblix::levels {

/// Slots in every tube.
inline constexpr int kTubeCapacity = 4;

/// A plain board: tubes of balls, each ball a kind number (0 = 'A'), listed bottom to top.
///
/// Move rule: the top ball of a tube may go onto any other tube with a free slot; kinds play no
/// part in whether a move is allowed. Won when every tube is empty or holds kTubeCapacity balls
/// of one kind.
///
/// Text forms:
/// - Instance form (Parse/Format): lines starting with '#' are comments and blank lines are
///   skipped; every other line is one tube, balls as letters 'A'.. bottom to top, "-" for an
///   empty tube.
/// - Compact form (ParseCompact/FormatCompact): one line, tubes separated by '.', each tube its
///   letters bottom to top or "-" when empty, e.g. "AB.AB.-.-" (two tubes holding A under B,
///   then two empty tubes).
struct Board {
    /// Tubes in order; each lists its balls bottom to top as kind numbers 0..25.
    std::vector<std::vector<int>> tubes;

    /// True when `from` and `to` are different valid tubes, `from` has a ball and `to` has room.
    bool CanMove(int from, int to) const;
    /// Applies the move when CanMove allows it and returns true; otherwise leaves the board
    /// unchanged and returns false.
    bool Apply(Move move);
    /// True when every tube is empty or holds kTubeCapacity balls of one kind.
    bool IsWon() const;
    /// Number of different kinds on the board.
    int KindCount() const;
    /// Total number of balls.
    int BallCount() const;
    /// Empty when the board is well formed (no tube over capacity, kinds in 0..25); otherwise a
    /// message naming the first faulty tube.
    std::string Problem() const;

    /// Reads the instance form. Throws std::invalid_argument naming `source`, the line and the
    /// fault (unknown character, tube over capacity, no tubes).
    static Board Parse(std::string_view text, std::string_view source = "board");
    /// Writes the instance form: one tube per line, each line ending in '\n', no comments.
    std::string Format() const;
    /// Reads the compact form. Throws std::invalid_argument naming the tube number and fault.
    static Board ParseCompact(std::string_view text);
    /// Writes the compact form.
    std::string FormatCompact() const;

    friend bool operator==(const Board&, const Board&) = default;
};

}  // namespace tumblix::levels
