/*
 * Looks the main camera up on demand and caches it while the reference holds.
 */
#include "game/presentation/CameraManager.h"

#include "engine/ui/Camera.h"

namespace tumblix {

engine::Camera* CameraManager::MainCamera() {
    if (!mainCamera) mainCamera.Reset(engine::Camera::main());
    return mainCamera.get();
}

}  // namespace tumblix
