#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/json/Field.h"
#include "game/core/BaseData.h"

namespace tumblix {

/// The bonus meter's record, stored by the data store under "BonusData". Not flagged for
/// upload.
class BonusData : public BaseData {
  public:
    BonusData() : BaseData(false) {}

    /// Number of the current cycle: the number the next answer is recorded under.
    std::int32_t bonusId = 0;
    /// Points of the current cycle; unbounded (the meter clamps its display).
    std::int32_t bonusPoint = 0;
    /// One entry per finished cycle: true when claimed, false when declined.
    std::map<std::int32_t, bool> bonusDict;

    /// Records the answer of the current cycle and starts the next at 0 points. A cycle
    /// number already recorded (an inconsistent stored record) is not overwritten: the answer
    /// goes under the first number after every recorded one, and the error is logged.
    void BonusInput(bool isAccepted);

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(BonusData, bonusId),
                          ENGINE_JSON_FIELD(BonusData, bonusPoint),
                          ENGINE_JSON_FIELD(BonusData, bonusDict)};
    }
};

}  // namespace tumblix
