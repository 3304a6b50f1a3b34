#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The game scene's error screen for a level file without one playable level: a panel over
/// the whole canvas that says so and points at the log, which names every skipped level.
class NoLevelScreen {
  public:
    /// Name of the panel object.
    static constexpr const char* kName = "NoLevelScreen";
    /// First line of the panel.
    static constexpr const char* kTitle = "No playable level";

    /// True when the level manager holds no playable level (the screen is needed).
    static bool Needed();
    /// Builds the panel under `canvas`, drawn above everything built before it.
    static engine::SceneObject* Build(engine::Engine& engine, engine::SceneObject* canvas);
};

}  // namespace tumblix
