/*
 * Finds the main camera by scanning the scene on each call, and converts points through a Viewport
 * built afresh from the window size and the object's position. No result is cached here, so a
 * resize or a moved camera takes effect on the next call.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* any = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Remembers the first usable camera as the fallback while the scan goes on looking for a
        // tagged one.
        if (!any) any = c;
    }
    return any;
}

Viewport Camera::MainViewport() {
    if (const Camera* c = main()) return c->viewport();
    Viewport v;
    v.windowWidth = static_cast<float>(Screen::width());
    v.windowHeight = static_cast<float>(Screen::height());
    return v;
}

Viewport Camera::viewport() const {
    Viewport v;
    v.windowWidth = static_cast<float>(Screen::width());
    v.windowHeight = static_cast<float>(Screen::height());
    v.cameraCenter = gameObject()->position().xy();
    return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return viewport().WorldToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return viewport().ScreenToWorld(screen);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

}  // namespace engine
