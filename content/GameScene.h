#pragma once

#include "game/rules/LevelRules.h"

namespace tumblix {

/// The game scene "GameScene", loaded anew for every attempt: the camera, the pool checkers
/// of "Pool_Tube" and "Pool_Emoji", a canvas with the background and the board (one tube
/// generator with a layout for every tube count from 4 to 14) and one game controller.
class GameScene {
  public:
    /// Tube counts with a prepared layout: the first.
    static constexpr int kFirstTubeCount = kMinTubeCount;
    /// Tube counts with a prepared layout: the last (the largest board of the level file).
    static constexpr int kLastTubeCount = kMaxTubeCount;
    /// Tubes prepared in advance in "Pool_Tube": enough for the largest board.
    static constexpr int kTubePoolSize = kMaxTubeCount;
    /// Balls prepared in advance in "Pool_Emoji": every ball of the largest board (48: 12
    /// kinds of kBallsPerKind).
    static constexpr int kBallPoolSize = (kMaxTubeCount - kSpareTubeCount) * kBallsPerKind;

    /// Registers the tube and ball templates and the scene builder with the current engine.
    static void Register();
    /// Builds the scene's objects (the registered builder).
    static void Build();
};

}  // namespace tumblix
