#pragma once

// The solver's packed board: a tube in 16 bits, a board as an array of tubes kept sorted so
// that boards equal up to the order of their tubes share one value.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "game/rules/Board.h"
#include "game/rules/LevelRules.h"

namespace tumblix::levels::detail {

/// Most tubes the packed board holds.
inline constexpr int kMaxTubes = 16;
/// Bits of one slot: it stores kind + 1, 0 when free.
inline constexpr int kSlotBits = 4;
/// The bits of one slot, in its lowest place.
inline constexpr unsigned kSlotMask = (1u << kSlotBits) - 1;
/// Most kinds the packed board holds (a slot stores kind + 1 in kSlotBits bits).
inline constexpr int kMaxKinds = static_cast<int>(kSlotMask);

/// A tube: slot i (from the bottom) in bits kSlotBits*i.. holding kind + 1, 0 when free. Slots
/// fill from the bottom, so the height follows from the highest set bit.
using Tube = std::uint16_t;
/// Bits of one packed tube.
inline constexpr int kTubeBits = 8 * static_cast<int>(sizeof(Tube));
// The packing is exact only while every slot of a tube has its bits in the code, and the
// kinds and tubes of the largest shipped board fit.
static_assert(kTubeCapacity * kSlotBits == kTubeBits,
              "a packed tube holds exactly kTubeCapacity slots of kSlotBits bits");
static_assert(kMaxTubeCount <= kMaxTubes, "the largest board fits the packed board");
static_assert(kMaxTubeCount - kSpareTubeCount <= kMaxKinds,
              "the kinds of the largest board fit a slot");
/// A board in canonical form: tubes in descending order of their codes, empty tubes last.
using PackedBoard = std::array<Tube, kMaxTubes>;

/// Balls in the tube.
inline int Height(Tube t) {
    return (std::bit_width(static_cast<unsigned>(t)) + kSlotBits - 1) / kSlotBits;
}
/// Kind of ball `i` (0 = bottom); the tube must hold more than `i` balls.
inline int KindAt(Tube t, int i) {
    return static_cast<int>((t >> (kSlotBits * i)) & kSlotMask) - 1;
}
/// The tube without its top ball; `h` is its height.
inline Tube Pop(Tube t, int h) {
    return static_cast<Tube>(t & ~(kSlotMask << (kSlotBits * (h - 1))));
}
/// The tube with a ball of `kind` on top; `h` is its height.
inline Tube Push(Tube t, int h, int kind) {
    return static_cast<Tube>(t | ((kind + 1u) << (kSlotBits * h)));
}

/// Hash of a packed board.
inline std::uint64_t Hash(const PackedBoard& b) {
    std::uint64_t words[sizeof(PackedBoard) / sizeof(std::uint64_t)];
    static_assert(sizeof(words) == sizeof(PackedBoard));
    std::memcpy(words, b.data(), sizeof(words));
    std::uint64_t h = 0;
    for (std::uint64_t w : words) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

/// Moves tube `i`, whose code just changed, to its place in descending order.
inline void Resort(PackedBoard& b, int i) {
    const Tube t = b[i];
    while (i > 0 && b[i - 1] < t) {
        b[i] = b[i - 1];
        --i;
    }
    while (i + 1 < kMaxTubes && b[i + 1] > t) {
        b[i] = b[i + 1];
        ++i;
    }
    b[i] = t;
}

}  // namespace tumblix::levels::detail
