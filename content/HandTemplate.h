#pragma once

namespace engine {
class SceneObject;
}

namespace tumblix {

/// The template "Prefabs/Hand" of the touch recording mode: a pointing hand, drawn as an emoji,
/// that lets the pointer through.
class HandTemplate {
  public:
    static constexpr const char* kPath = "Prefabs/Hand";
    /// Registers the template (unless one is registered under the path already).
    static void Register();
    /// Side of the hand, reference pixels.
    static constexpr float kSize = 180.0f;
    /// Fills the template's root.
    static void Build(engine::SceneObject& root);
};

}  // namespace tumblix
