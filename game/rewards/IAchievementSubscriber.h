#pragma once

#include "game/core/ISubscriber.h"

namespace tumblix {

struct ActiveTask;

/// Follows the achievement manager's AchievementChanged notification.
class IAchievementSubscriber : public ISubscriber {
  public:
    /// An input matched `activeTask` (valid during the call).
    virtual void AchievementChanged(ActiveTask& activeTask) = 0;
};

}  // namespace tumblix
