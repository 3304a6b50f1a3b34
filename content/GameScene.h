#pragma once

namespace tumblix {

/// The game scene "GameScene", loaded anew for every attempt: the camera, the pool checkers
/// of "Pool_Tube" and "Pool_Emoji", a canvas with the background and the board (one tube
/// generator with a layout for every tube count from 4 to 14) and one game controller.
class GameScene {
  public:
    /// Tube counts with a prepared layout: the first.
    static constexpr int kFirstTubeCount = 4;
    /// Tube counts with a prepared layout: the last (the largest board of the level file).
    static constexpr int kLastTubeCount = 14;
    /// Tubes prepared in advance in "Pool_Tube": enough for the largest board.
    static constexpr int kTubePoolSize = 14;
    /// Balls prepared in advance in "Pool_Emoji": 12 kinds of 4 on the largest board.
    static constexpr int kBallPoolSize = 48;

    /// Registers the tube and ball templates and the scene builder with the current engine.
    static void Register();
    /// Builds the scene's objects (the registered builder).
    static void Build();
};

}  // namespace tumblix
