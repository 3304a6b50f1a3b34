#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// A strip above the in-level buttons of the game scene telling the player that progress cannot be
/// saved, while the preferences store runs in memory only (its NotSavedReason() is not empty).
class UnsavedNotice {
  public:
    /// Name of the strip object.
    static constexpr const char* kName = "UnsavedNotice";

    /// Builds the strip under `canvas` when the store cannot save; returns it, or nullptr.
    static engine::SceneObject* BuildIfNeeded(engine::Engine& engine, engine::SceneObject* canvas);
};

}  // namespace tumblix
