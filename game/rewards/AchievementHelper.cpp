/*
 * Adds an amount to a record's count, stopping at the 32-bit maximum, then has the record
 * recompute its progress.
 */
#include "game/rewards/AchievementHelper.h"

#include <limits>

#include "game/rewards/ActiveTask.h"

namespace tumblix {

void AchievementHelper::UpdateAchievementValue(ActiveTask& aTask, std::int32_t amount) {
    // Subtracts from the maximum because the sum itself could overflow.
    if (amount > 0 && aTask.currentValue > std::numeric_limits<std::int32_t>::max() - amount) {
        aTask.currentValue = std::numeric_limits<std::int32_t>::max();
    } else {
        aTask.currentValue += amount;
    }
    aTask.CalculateProgress();
}

}  // namespace tumblix
