#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/LevelRules.h"
#include "game/rules/Move.h"

namespace tumblix {

// The rules of the board, in one place. The scene's tubes, the drop handler, the randomised and
// the exact solver, the level generator and the checker all ask these functions; the solvers'
// faster encodings are tested against them.
//
// Move rule: the top ball of a tube may go onto any other tube with a free slot; kinds play no
// part in whether a move is allowed. A tube is settled when it is empty or holds kTubeCapacity
// balls of one kind; a board is won when every tube is settled.

/// True while a tube holding `count` balls has a free slot.
constexpr bool HasRoom(std::size_t count) {
    return count < static_cast<std::size_t>(kTubeCapacity);
}

/// True when a ball may leave a tube holding `fromCount` balls for another tube holding
/// `toCount` balls (the two tubes must be different; see MoveFault for the whole test).
constexpr bool MoveAllowed(std::size_t fromCount, std::size_t toCount) {
    return fromCount > 0 && HasRoom(toCount);
}

/// True when the tube whose balls are `kinds` (bottom to top) is empty or holds kTubeCapacity
/// balls of one kind.
bool TubeSettled(std::span<const int> kinds);

/// Why a move is refused; None when it is allowed.
enum class MoveFault {
    None,
    NoSuchTube,   ///< `from` or `to` is not a tube of the board
    SameTube,     ///< `from` and `to` are the same tube
    EmptySource,  ///< the tube the ball would leave holds no ball
    FullTarget,   ///< the tube the ball would land on has no free slot
};

/// A short phrase for the fault, e.g. "drops a ball on a full tube"; empty for None.
std::string_view MoveFaultText(MoveFault fault);

/// A plain board: tubes of balls, each ball a kind number, listed bottom to top.
///
/// Text forms (kinds 0..25 as letters 'A'..'Z'):
/// - Instance form (Parse/Format): lines starting with '#' are comments and blank lines are
///   skipped; every other line is one tube, balls as letters bottom to top, "-" for an empty
///   tube.
/// - Compact form (ParseCompact/FormatCompact): one line, tubes separated by '.', each tube its
///   letters bottom to top or "-" when empty, e.g. "AB.AB.-.-" (two tubes holding A under B,
///   then two empty tubes).
struct Board {
    /// Tubes in order; each lists its balls bottom to top as kind numbers.
    std::vector<std::vector<int>> tubes;

    /// Why `move` is refused on this board, or MoveFault::None when it is allowed.
    MoveFault Check(Move move) const;
    /// True when `from` and `to` are different valid tubes, `from` has a ball and `to` has room.
    bool CanMove(int from, int to) const { return Check({from, to}) == MoveFault::None; }
    /// Applies the move when CanMove allows it and returns true; otherwise leaves the board
    /// unchanged and returns false.
    bool Apply(Move move);
    /// Takes back `move`, the last move applied: the top ball of `to` returns onto `from`.
    /// Returns false and leaves the board unchanged when that is not a legal move.
    bool Undo(Move move) { return Apply({move.to, move.from}); }
    /// Applies `moves` in order up to the first refused one; returns how many were applied.
    std::size_t Replay(std::span<const Move> moves);
    /// True when every tube is settled (see TubeSettled).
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

}  // namespace tumblix
