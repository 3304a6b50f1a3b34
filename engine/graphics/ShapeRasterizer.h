#pragma once

#include "engine/graphics/PixelBuffer.h"

namespace engine {

/// A rectangle with rounded corners and an optional border drawn inside its edge.
struct RoundedRectShape {
    int width = 0;           ///< pixels; default 0 (an empty picture)
    int height = 0;          ///< pixels; default 0
    float cornerRadius = 0;  ///< pixels, clamped to half the shorter side; default 0 (square)
    float borderWidth = 0;   ///< pixels inside the edge; default 0 (no border)
    Rgba8 fill{255, 255, 255, 255};    ///< inside colour; default opaque white
    Rgba8 border{255, 255, 255, 255};  ///< border colour; default opaque white
};

/// A disc filling a square picture, with an optional border inside its edge.
struct CircleShape {
    int diameter = 0;                  ///< pixels; default 0
    float borderWidth = 0;             ///< pixels inside the edge; default 0
    Rgba8 fill{255, 255, 255, 255};    ///< default opaque white
    Rgba8 border{255, 255, 255, 255};  ///< default opaque white
};

/// A star with its first point straight up, filling a square picture.
struct StarShape {
    int size = 0;                      ///< pixels (width and height); default 0
    int points = 5;                    ///< number of points, at least 2; default 5
    float innerRatio = 0.45f;          ///< inner radius over outer radius, 0.05..1; default 0.45
    float borderWidth = 0;             ///< pixels inside the edge; default 0
    Rgba8 fill{255, 255, 255, 255};    ///< default opaque white
    Rgba8 border{255, 255, 255, 255};  ///< default opaque white
};

/// A circular band touching the edges of a square picture; transparent inside.
struct RingShape {
    int size = 0;                     ///< pixels (outer diameter); default 0
    float thickness = 4;              ///< pixels of band; default 4
    Rgba8 color{255, 255, 255, 255};  ///< default opaque white
};

/// Draws procedural shapes into RGBA pictures, anti-aliased over one pixel at every edge.
/// Pure computation on the CPU: the backend uploads the result once as a texture.
class ShapeRasterizer {
  public:
    /// The rounded rectangle as a new picture of width x height.
    static PixelBuffer Draw(const RoundedRectShape& shape);
    /// The disc as a new picture of diameter x diameter.
    static PixelBuffer Draw(const CircleShape& shape);
    /// The star as a new picture of size x size.
    static PixelBuffer Draw(const StarShape& shape);
    /// The ring as a new picture of size x size.
    static PixelBuffer Draw(const RingShape& shape);
};

}  // namespace engine
