/*
 * Maps between world units and window pixels with one scale and a shared centre. The other methods
 * all start from Scale, directly or through CanvasSize, and those that divide by it handle its 0
 * for an empty window first.
 */
#include "engine/ui/Viewport.h"

#include <algorithm>

namespace engine {

float Viewport::Scale() const {
    if (windowWidth <= 0.0f || windowHeight <= 0.0f || referenceWidth <= 0.0f ||
        referenceHeight <= 0.0f) {
        return 0.0f;
    }
    // The smaller ratio makes both axes fit: a 960 x 960 window gives min(0.889, 0.5) = 0.5.
    // ScreenRect is then 540 x 960 starting at x 210, and CanvasSize 1920 x 1920.
    return std::min(windowWidth / referenceWidth, windowHeight / referenceHeight);
}

Rect Viewport::ScreenRect() const {
    const float s = Scale();
    const float w = referenceWidth * s;
    const float h = referenceHeight * s;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

Vec2 Viewport::CanvasSize() const {
    const float s = Scale();
    if (s <= 0.0f) return {referenceWidth, referenceHeight};
    // At least the reference along both axes, also where rounding leaves a hair less.
    return {std::max(referenceWidth, windowWidth / s), std::max(referenceHeight, windowHeight / s)};
}

Rect Viewport::WorldRect() const {
    const Vec2 size = CanvasSize();
    return {cameraCenter.x - size.x * 0.5f, cameraCenter.y - size.y * 0.5f, size.x, size.y};
}

Vec3 Viewport::WorldToScreen(Vec3 world) const {
    const float s = Scale();
    return {windowWidth * 0.5f + (world.x - cameraCenter.x) * s,
            windowHeight * 0.5f + (world.y - cameraCenter.y) * s, world.z};
}

Vec3 Viewport::ScreenToWorld(Vec3 screen) const {
    const float s = Scale();
    // With no scale there is nothing to divide by, so each point maps to the camera centre.
    if (s <= 0.0f) return {cameraCenter.x, cameraCenter.y, screen.z};
    return {cameraCenter.x + (screen.x - windowWidth * 0.5f) / s,
            cameraCenter.y + (screen.y - windowHeight * 0.5f) / s, screen.z};
}

}  // namespace engine
