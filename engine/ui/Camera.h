#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Viewport.h"

namespace engine {

/// The camera: shows the 1080 x 1920 reference canvas centred on its object's world position,
/// fitted into the window (see Viewport), and converts points between screen pixels and world
/// units. The main camera is the first active, enabled camera tagged "MainCamera", or else the
/// first active, enabled camera at all (scene order decides between several). The answer is
/// kept in the engine's FrameCache; a camera clears it when it is made, switched on or off, or
/// destroyed.
class Camera : public Component {
  public:
    /// Joins its engine's list of cameras (so the main camera is found without a scene walk).
    Camera();
    /// The main camera of the current engine, or nullptr when the scene has none.
    static Camera* main();
    /// The main camera's viewport for the current window; without a camera, the default one
    /// (centred on the world origin).
    static Viewport MainViewport();

    /// The viewport for the current window (Screen) and this camera's position.
    Viewport viewport() const;
    /// Screen position (pixels, origin bottom-left) of a world point; z is kept.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// World position of a screen point; z is kept (depth from the camera plane).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Window width and height in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    /// Colour of the window outside the drawn UI (and of the bars); default dark slate.
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }

  protected:
    void OnEnable() final;
    void OnDisable() final;

  private:
    Color background_{0.11f, 0.12f, 0.16f, 1.0f};
};

}  // namespace engine
