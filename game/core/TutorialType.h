#pragma once

namespace tumblix {

/// The tutorials of the game.
enum class TutorialType {
    Starter = 0,  ///< the first-level tutorial
};

}  // namespace tumblix
