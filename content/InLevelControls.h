#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

struct ScreenLayout;

/// The in-level controls of "GameScene", laid out around the board (ScreenLayout): the level
/// label and the move counter above it; the restart, undo (with the undos left) and hint
/// buttons in a row below it above the banner strip, or in a column beside a landscape board;
/// the next-move button beside the hint with its message line; the desktop keys U, R, H and N;
/// and the banner request.
class InLevelControls {
  public:
    /// Object names of the three buttons (a script can `click` them).
    static constexpr const char* kRestartButton = "RestartButton";
    static constexpr const char* kUndoButton = "UndoButton";
    static constexpr const char* kHintButton = "HintButton";
    /// The next-move hint's button, beside the hint, and its message line above the board.
    static constexpr const char* kNextMoveButton = "NextMoveButton";
    static constexpr const char* kNextMoveMessage = "NextMoveMessage";
    /// Builds the controls under `canvas` of the game scene.
    static void Build(engine::Engine& engine, engine::SceneObject* canvas);
    /// Places the built controls (and the settings button) under `canvas` for `layout`: after
    /// the window changed size. Labels grow where the window would show them too small.
    static void ApplyLayout(engine::SceneObject* canvas, const ScreenLayout& layout);
};

}  // namespace tumblix
