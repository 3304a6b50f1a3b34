#pragma once

#include "game/rewards/IAchievementHelper.h"

namespace tumblix {

/// The game's achievement helper: counts the amount and refreshes the progress.
class AchievementHelper final : public IAchievementHelper {
  public:
    void UpdateAchievementValue(ActiveTask& aTask, std::int32_t amount) override;
};

}  // namespace tumblix
