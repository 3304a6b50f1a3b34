/*
 * Files the answer under the current cycle number, then opens the next cycle with no points.
 */
#include "game/rewards/BonusData.h"

#include <string>

#include "engine/core/Log.h"

namespace tumblix {

void BonusData::BonusInput(bool isAccepted) {
    if (bonusDict.contains(bonusId)) {
        // The map is sorted, so its last key is the highest: with 1, 2 and 5 recorded, a repeated
        // 2 goes under 6 and the next cycle is 7.
        const std::int32_t next = bonusDict.rbegin()->first + 1;
        engine::Log::Error("BonusData :: BonusInput :: cycle " + std::to_string(bonusId) +
                           " is recorded already; recording under " + std::to_string(next));
        bonusId = next;
    }
    bonusDict.emplace(bonusId, isAccepted);
    ++bonusId;
    bonusPoint = 0;
}

}  // namespace tumblix
