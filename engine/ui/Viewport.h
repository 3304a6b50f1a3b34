#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The width and height of the reference canvas in world units (= reference pixels).
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

/// How the reference canvas sits in a window: scaled by one factor so that the whole reference
/// rectangle fits inside the window (keeping its aspect), centred. The canvas then grows along
/// the window's longer side to cover the whole window (CanvasSize), so a landscape or tablet
/// window shows more world units across instead of bars. World units are reference pixels with
/// the origin at the camera's centre, y up; screen positions are window pixels with the origin
/// at the bottom-left, y up. Plain value: the main camera builds one for the current window.
struct Viewport {
    float windowWidth = 540.0f;     ///< window width in pixels; default 540
    float windowHeight = 960.0f;    ///< window height in pixels; default 960
    Vec2 cameraCenter{0.0f, 0.0f};  ///< world point shown at the centre; default the origin
    float referenceWidth = kReferenceWidth;    ///< world units across; default 1080
    float referenceHeight = kReferenceHeight;  ///< world units up; default 1920

    /// Screen pixels per world unit (0 for an empty window).
    float Scale() const;
    /// The screen rectangle the 1080 x 1920 reference rectangle covers (centred in the window).
    Rect ScreenRect() const;
    /// The canvas in world units: the window at Scale(), at least the reference size along both
    /// axes (the reference size for an empty window).
    Vec2 CanvasSize() const;
    /// The world rectangle the window shows: CanvasSize() centred on the camera.
    Rect WorldRect() const;
    /// Screen position of a world point; z is kept (depth from the camera plane).
    Vec3 WorldToScreen(Vec3 world) const;
    /// World position of a screen point; z is kept. An empty window maps to the camera centre.
    Vec3 ScreenToWorld(Vec3 screen) const;
};

}  // namespace engine
