#include "tools/tumblix-levels/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace tumblix::levels {

std::int32_t LevelCurve::IntroTubeCount(int levelId) {
    for (const IntroTier& tier : kIntroTiers)
        if (levelId <= tier.lastLevel) return tier.tubeCount;
    return kIntroTiers.back().tubeCount;
}

namespace {

// Progress through the levels after the introduction, 0 at the first and 1 at the last.
double LaterProgress(int levelId, int count) {
    const int first = LevelCurve::kIntroLevels + 1;
    if (count <= first) return 1.0;
    return std::clamp(static_cast<double>(levelId - first) / (count - first), 0.0, 1.0);
}

}  // namespace

std::int32_t LevelCurve::LaterMinTubeCount(int levelId, int count) {
    return 6 + static_cast<std::int32_t>(std::lround(4.0 * LaterProgress(levelId, count)));
}

double LevelCurve::TargetQuantile(int levelId, int count) {
    if (levelId > kIntroLevels) return 0.25 + 0.75 * LaterProgress(levelId, count);
    for (const IntroTier& tier : kIntroTiers) {
        if (levelId <= tier.lastLevel) {
            const int span = std::max(1, tier.lastLevel - tier.firstLevel);
            return 0.5 * (levelId - tier.firstLevel) / span;
        }
    }
    return 0.5;
}

std::int32_t LevelCurve::StarSlack(std::int32_t tubeCount) {
    const std::int32_t kinds = tubeCount - 2;
    return (kinds + 1) / 2;
}

std::int32_t LevelCurve::Difficulty(int optimum, int mustMove) {
    return optimum + kDetourWeight * std::max(0, optimum - mustMove);
}

}  // namespace tumblix::levels
