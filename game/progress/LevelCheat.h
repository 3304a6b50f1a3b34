#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace tumblix {

/// Development control: sets the current level to its `level` setting.
class LevelCheat : public engine::Component {
  public:
    /// The level to jump to; set in the scene. Default 0.
    std::int32_t level = 0;

    /// Calls LevelManager::SetLevel(level).
    void SetLevel();
};

}  // namespace tumblix
