#pragma once

#include <memory>

#include "game/core/SingletonComponent.h"
#include "game/rewards/BonusData.h"

namespace tumblix {

/// Owns the bonus record: one point per won level, eight fill the meter, and the bonus
/// pop-up's answer closes the cycle. Main thread only.
class BonusManager final : public SingletonComponent<BonusManager> {
  public:
    /// The record in use; the very object the data store holds.
    std::shared_ptr<BonusData> bonusData = std::make_shared<BonusData>();

    /// Adds points, stopping at BonusData::kMaxBonusPoint (and at 0 below); no save.
    void IncreaseBonusPoint(std::int32_t amount) { bonusData->AddPoints(amount); }
    /// Records a claim (grants nothing) and starts the next cycle.
    void ClaimBonus() { bonusData->BonusInput(true); }
    /// Records a decline and starts the next cycle.
    void RejectBonus() { bonusData->BonusInput(false); }

    /// Takes the record from the data store; an unreadable one is replaced by cycle 1.
    void LoadData() override;
    /// Once ready and while the data store lives, hands the record back to it.
    void SaveData() override;

    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override;
};

}  // namespace tumblix
