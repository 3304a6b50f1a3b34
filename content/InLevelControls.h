#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The in-level controls of "GameScene", laid out around the board: the level label and the
/// move counter above it; the restart, undo (with the undos left) and hint buttons in a row
/// below it, above the banner strip; the desktop keys U, R and H; and the banner request.
class InLevelControls {
  public:
    /// Object names of the three buttons (a script can `click` them).
    static constexpr const char* kRestartButton = "RestartButton";
    static constexpr const char* kUndoButton = "UndoButton";
    static constexpr const char* kHintButton = "HintButton";
    /// Clear gap between the banner strip and the buttons, reference pixels: 8 points on the
    /// smallest window the game fits (320 x 480, a quarter point per reference pixel).
    static constexpr float kBannerGap = 32.0f;
    /// Height of the button row's centre above the bottom of the screen, reference pixels:
    /// the 150-pixel banner strip, the gap, half a button (116); below the board.
    static constexpr float kButtonRowY = 150.0f + kBannerGap + 58.0f;

    /// Builds the controls under `canvas` of the game scene.
    static void Build(engine::Engine& engine, engine::SceneObject* canvas);
};

}  // namespace tumblix
