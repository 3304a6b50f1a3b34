/*
 * Serves scores straight from the map, so even a mere lookup of an unplayed level adds an entry.
 */
#include "game/progress/LevelData.h"

namespace tumblix {

PlayerLevelScore& LevelData::GetLevelScore(std::int32_t level) {
    return levelDict[level];
}

std::int64_t LevelData::GetTotalPlayCount() const {
    std::int64_t total = 0;
    for (const auto& [level, score] : levelDict) total += score.playCount;
    return total;
}

}  // namespace tumblix
