#pragma once

namespace tumblix {

/// Directions an arrow can bob in.
enum class Direction {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpRight = 4,
    UpLeft = 5,
    DownRight = 6,
    DownLeft = 7,
};

}  // namespace tumblix
