/*
 * Keeps the bonus meter's record consistent while points come in and cycles are answered. Points
 * gather in bonusPoint until an answer files the current cycle number in bonusDict, moves the
 * number on and resets the points. Bound brings a stored record into range, in place, so that
 * later counting starts from valid values.
 */
#include "game/rewards/BonusData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/util/SaturatingCounter.h"

namespace tumblix {

void BonusData::BonusInput(bool isAccepted) {
    if (bonusDict.contains(bonusId)) {
        // The map is ordered, so rbegin() is the highest recorded cycle: with 1 to 5 recorded and
        // bonusId at 3, the answer goes under 6. The min keeps the + 1 from passing kMaxBonusId.
        const std::int32_t next = std::min(bonusDict.rbegin()->first, kMaxBonusId - 1) + 1;
        engine::Log::Error("BonusData :: BonusInput :: cycle " + std::to_string(bonusId) +
                           " is recorded already; recording under " + std::to_string(next));
        bonusId = next;
    }
    bonusDict.emplace(bonusId, isAccepted);
    if (bonusId < kMaxBonusId) ++bonusId;
    bonusPoint = 0;
}

void BonusData::AddPoints(std::int32_t amount) {
    SaturatingCounter::Add(bonusPoint, amount);
    bonusPoint = std::clamp(bonusPoint, 0, kMaxBonusPoint);
}

std::string BonusData::Bound() {
    std::string changed;
    const auto clampField = [&changed](std::int32_t& value, std::int32_t max, const char* name) {
        const std::int32_t bounded = std::clamp(value, 0, max);
        if (bounded == value) return;
        // Built before the value is overwritten: a bonusPoint of -4 gives "bonusPoint -4 read as
        // 0".
        changed += std::string(changed.empty() ? "" : "; ") + name + " " + std::to_string(value) +
                   " read as " + std::to_string(bounded);
        value = bounded;
    };
    clampField(bonusId, kMaxBonusId, "bonusId");
    clampField(bonusPoint, kMaxBonusPoint, "bonusPoint");
    const std::size_t before = bonusDict.size();
    std::erase_if(bonusDict,
                  [](const auto& entry) { return entry.first < 0 || entry.first > kMaxBonusId; });
    if (bonusDict.size() != before)
        changed += std::string(changed.empty() ? "" : "; ") +
                   std::to_string(before - bonusDict.size()) + " bonusDict entries outside 0.." +
                   std::to_string(kMaxBonusId) + " dropped";
    return changed;
}

}  // namespace tumblix
