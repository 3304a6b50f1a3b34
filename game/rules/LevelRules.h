#pragma once

#include <cstdint>

namespace tumblix {

/// Slots of one tube; a tube holds at most this many balls.
inline constexpr std::int32_t kTubeCapacity = 4;
/// Balls of each kind on a board; a kind is sorted when its balls fill one tube.
inline constexpr std::int32_t kBallsPerKind = 4;
static_assert(kBallsPerKind == kTubeCapacity, "a sorted kind fills exactly one tube");
/// Tubes that start empty on every shipped board (the solver model adds exactly these two).
inline constexpr std::int32_t kSpareTubeCount = 2;
/// Smallest board: the first prepared layout serves 4 tubes.
inline constexpr std::int32_t kMinTubeCount = 4;
/// Largest board the level file may use: one prepared layout for each count 4..14.
inline constexpr std::int32_t kMaxTubeCount = 14;
/// Number of ball pictures in the ball template; every ball id of a level is below it.
/// The board's emoji list must hold at least this many entries.
inline constexpr std::int32_t kBallKindCount = 24;

}  // namespace tumblix
