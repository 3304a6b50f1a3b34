#pragma once

#include <cstdint>

#include "game/core/ISubscriber.h"

namespace tumblix {

/// Follows the level manager's LevelFinished notification.
class ILevelSubscriber : public ISubscriber {
  public:
    /// A level was won; `level` is its id.
    virtual void LevelFinished(std::int32_t level) = 0;
};

}  // namespace tumblix
