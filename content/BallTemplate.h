#pragma once

namespace engine {
class SceneObject;
}

namespace tumblix {

/// The ball template "Prefabs/Emoji" served by the pool "Pool_Emoji": the emoji picture element
/// and the list of emoji pictures, one per ball id. Balls let the pointer through to their tube.
class BallTemplate {
  public:
    /// Template path of the ball.
    static constexpr const char* kPath = "Prefabs/Emoji";

    /// Fills `root` with a fresh ball.
    static void Build(engine::SceneObject& root);
};

}  // namespace tumblix
