#pragma once

namespace engine {
class SceneObject;
}

namespace tumblix {

/// The tube template "Prefabs/Tube" served by the pool "Pool_Tube": a glass tube with four
/// slots from the bottom up, a rim, a highlight hidden at rest, the tube controller and the
/// drag and drop components.
class TubeTemplate {
  public:
    /// Template path of the tube.
    static constexpr const char* kPath = "Prefabs/Tube";

    /// Fills `root` with a fresh tube.
    static void Build(engine::SceneObject& root);
};

}  // namespace tumblix
