/*
 * Derives a seed from a few numbers and deals shuffled balls into tubes with it. There is no
 * shared state, so a deal depends on its arguments alone, including the order of the kinds.
 */
#include "game/levels/BoardDeal.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/rules/Board.h"
#include "game/rules/LevelRules.h"
#include "game/util/ShuffleListExtensions.h"

namespace tumblix::levels {

std::uint64_t BoardDeal::Mix(std::uint64_t x) {
    // Unsigned arithmetic wraps modulo 2^64, which the mixing relies on.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int BoardDeal::SeedOf(std::uint32_t seed, int a, int b, int c) {
    std::uint64_t h = Mix(seed);
    // Each number is mixed in before the next one, so swapping a and b gives a different chain.
    h = Mix(h ^ static_cast<std::uint64_t>(a));
    h = Mix(h ^ static_cast<std::uint64_t>(b));
    h = Mix(h ^ static_cast<std::uint64_t>(c));
    // Only the low 32 bits are kept, and the seed may be negative.
    return static_cast<int>(static_cast<std::uint32_t>(h));
}

std::vector<std::vector<std::int32_t>> BoardDeal::Deal(const std::vector<std::int32_t>& kinds,
                                                       int dealSeed) {
    engine::RandomState random(dealSeed);
    std::vector<std::int32_t> balls;
    for (std::int32_t kind : kinds)
        for (int i = 0; i < kBallsPerKind; ++i) balls.push_back(kind);
    ShuffleListExtensions::Shuffle(balls, random);
    std::vector<std::vector<std::int32_t>> tubes(kinds.size());
    // With four balls to a tube, balls 0 to 3 fill tube 0 and ball 4 starts tube 1. The index
    // stays in range as long as kBallsPerKind does not exceed kTubeCapacity.
    for (std::size_t i = 0; i < balls.size(); ++i)
        tubes[i / static_cast<std::size_t>(kTubeCapacity)].push_back(balls[i]);
    return tubes;
}

bool BoardDeal::HasSortedTube(const std::vector<std::vector<std::int32_t>>& tubes) {
    // Dealt tubes are full, so a settled one is full of one kind.
    return std::any_of(tubes.begin(), tubes.end(), [](const std::vector<std::int32_t>& tube) {
        return !tube.empty() && TubeSettled(tube);
    });
}

}  // namespace tumblix::levels
