#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "game/core/BaseData.h"

namespace tumblix {

/// The bonus meter's record, stored by the data store under "BonusData". Not flagged for
/// upload.
class BonusData : public BaseData {
  public:
    BonusData() : BaseData(false) {}

    /// Largest cycle number and largest point count a record holds: far more than the levels
    /// can give (eight wins a cycle), so only a damaged record meets them, and counting from
    /// them can never overflow.
    static constexpr std::int32_t kMaxBonusId = 1'000'000;
    static constexpr std::int32_t kMaxBonusPoint = 1'000'000;

    /// Number of the current cycle: the number the next answer is recorded under.
    std::int32_t bonusId = 0;
    /// Points of the current cycle, 0 to kMaxBonusPoint (the meter clamps its display).
    std::int32_t bonusPoint = 0;
    /// One entry per finished cycle: true when claimed, false when declined.
    std::map<std::int32_t, bool> bonusDict;

    /// Records the answer of the current cycle and starts the next at 0 points. A cycle
    /// number already recorded (an inconsistent stored record) is not overwritten: the answer
    /// goes under the first number after every recorded one, and the error is logged.
    void BonusInput(bool isAccepted);
    /// Adds `amount` points, staying within 0 to kMaxBonusPoint.
    void AddPoints(std::int32_t amount);
    /// Brings a stored record within its bounds: the cycle number and the points are clamped to
    /// 0..kMax, entries under cycle numbers outside 0..kMaxBonusId are dropped. Returns what it
    /// changed, for the log; empty when the record was within bounds.
    std::string Bound();

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(BonusData, bonusId),
                          ENGINE_JSON_FIELD(BonusData, bonusPoint),
                          ENGINE_JSON_FIELD(BonusData, bonusDict)};
    }
};

}  // namespace tumblix
