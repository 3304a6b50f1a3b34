#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: lower-left corner and size, y up. Units are those of the space it
/// is given in (reference pixels for layout, screen pixels for viewports).
struct Rect {
    float x = 0.0f;       ///< left edge; default 0
    float y = 0.0f;       ///< bottom edge; default 0
    float width = 0.0f;   ///< default 0
    float height = 0.0f;  ///< default 0

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    /// The rectangle with corners `min` and `max`.
    static constexpr Rect MinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    /// True when `p` lies inside or on the border.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
