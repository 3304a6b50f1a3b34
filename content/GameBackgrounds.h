#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The game scene's backgrounds, drawn by the engine from bands and shapes: 0 an evening blue
/// fading to violet, 1 a deep sea green with a grid of faint dots, 2 a plum dusk with faint
/// rings. All stay dark and little saturated so the emoji balls and the glass tubes keep
/// their contrast. Built under `parent` with a BackgroundController that shows the one for the
/// selected level's tube count.
class GameBackgrounds {
  public:
    /// Number of variants.
    static constexpr int kCount = 3;
    /// Builds "Background" (stretched over `parent`) with its variants "Background_0" .. "_2".
    static engine::SceneObject* Build(engine::Engine& engine, engine::SceneObject* parent);
};

}  // namespace tumblix
