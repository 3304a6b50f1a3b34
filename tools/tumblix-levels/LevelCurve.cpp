#include "tools/tumblix-levels/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace tumblix::levels {

namespace {

// Mean Difficulty of proven random boards per tube count (4..14), measured on 50 or more
// boards each; only the shape matters, as the generator picks the candidate closest to it.
constexpr std::array<double, 11> kTypicalDifficulty = {10.0, 14.0, 18.0, 23.5, 28.5, 35.0,
                                                       41.5, 47.5, 54.5, 60.0, 66.5};

double Typical(double tubeCount) {
    const double x = std::clamp(tubeCount, 4.0, 14.0) - 4.0;
    const auto i = std::min<std::size_t>(static_cast<std::size_t>(x), 9);
    return kTypicalDifficulty[i] + (x - i) * (kTypicalDifficulty[i + 1] - kTypicalDifficulty[i]);
}

}  // namespace

std::int32_t LevelCurve::MaxTubeCount(int levelId) {
    return LevelBands::MaxTubeCount(levelId);
}

std::int32_t LevelCurve::MinTubeCount(int levelId) {
    return std::max(kSizeSteps.front().tubeCount, MaxTubeCount(levelId) - 2);
}

std::int32_t LevelCurve::CandidateTubeCount(int levelId, int slot) {
    const std::int32_t top = MaxTubeCount(levelId);
    if (levelId == kRuleLevel) return top;
    // A breather draws only boards of the smallest size allowed.
    if (IsBreather(levelId)) return MinTubeCount(levelId);
    // Two at the largest size, two one below, one two below, then again.
    static constexpr std::array<int, 5> kBelowTop = {1, 0, 1, 2, 0};
    return std::max(MinTubeCount(levelId),
                    top - kBelowTop[static_cast<std::size_t>(slot) % kBelowTop.size()]);
}

bool LevelCurve::IsBreather(int levelId) {
    return levelId >= kFirstBreather && levelId % kBreatherEvery == kFirstBreather % kBreatherEvery;
}

double LevelCurve::TargetDifficulty(int levelId) {
    // Progress through the size steps: from the largest size less one at a step's first level
    // to that plus 0.6 at the next step's, so that the largest candidates leave room above the
    // target for the band rule.
    for (std::size_t i = 0; i + 1 < kSizeSteps.size(); ++i) {
        const SizeStep& step = kSizeSteps[i];
        const SizeStep& next = kSizeSteps[i + 1];
        if (levelId < next.firstLevel) {
            const double t = static_cast<double>(levelId - step.firstLevel) /
                             (next.firstLevel - step.firstLevel);
            return Typical(step.tubeCount - 1 + 0.6 * t);
        }
    }
    // Past the last step, between the two largest sizes and rising slowly.
    const int since = levelId - kSizeSteps.back().firstLevel;
    return Typical(kSizeSteps.back().tubeCount - 1 + std::min(0.6, since / 1000.0));
}

double LevelCurve::TargetRuleShare(int levelId) {
    if (levelId < kRuleLevel) return 0.0;
    return std::min(1.0, 0.25 + 0.1 * Band(levelId));
}

std::int32_t LevelCurve::StarSlack(std::int32_t tubeCount) {
    return LevelBands::StarSlack(tubeCount);
}

std::int32_t LevelCurve::Difficulty(int optimum, int mustMove) {
    return optimum + kDetourWeight * std::max(0, optimum - mustMove);
}

}  // namespace tumblix::levels
