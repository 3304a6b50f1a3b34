#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"

namespace engine {
class Camera;
}

namespace tumblix {

/// Hands out the main camera, cached (looked up again when the cache is none or its camera
/// was destroyed, e.g. by a scene load). Ready once it has started; no save, no load.
class CameraManager final : public SingletonComponent<CameraManager> {
  public:
    /// The main camera, or null when the scene has none.
    engine::Camera* MainCamera();

  protected:
    void OnStart() override { SetManagerReady(); }

  private:
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace tumblix
