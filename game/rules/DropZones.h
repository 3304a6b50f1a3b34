#pragma once

#include <cstdint>
#include <vector>

namespace tumblix {

/// The box of one tube on the board, world units.
struct TubeBox {
    std::int32_t tubeId = 0;
    float centerX = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
};

/// A point on the board, world units.
struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// Which tube a release (or a tap) at a world point is meant for. Each tube owns the whole
/// column above its bottom: up to the bottom of the row above, or for the top row up to
/// `boardTop`; across, a point belongs to the nearest tube of its row, as far as half the
/// spacing of that row beyond the outer tubes. Returns 0 for a point outside every column
/// (below the board, beside it, above the board area).
std::int32_t ChooseDropTube(const std::vector<TubeBox>& tubes, BoardPoint point, float boardTop);

}  // namespace tumblix
