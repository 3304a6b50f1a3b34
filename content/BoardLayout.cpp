#include "content/BoardLayout.h"

#include <algorithm>

namespace tumblix {

std::vector<BoardLayout::Place> BoardLayout::PlacesFor(int tubeCount) {
    std::vector<Place> places;
    if (tubeCount <= 0) return places;
    const int rows = tubeCount <= kMaxTubesInOneRow ? 1 : 2;
    const int upperRow = (tubeCount + rows - 1) / rows;
    const int widest = upperRow;

    // The largest scale at which the widest row and all rows fit the usable area.
    const float byWidth = kUsableWidth / (static_cast<float>(widest) * kTubePitch);
    const float rowsHeight =
        static_cast<float>(rows) * kTubeHeight + static_cast<float>(rows - 1) * kRowGap;
    const float byHeight = kUsableHeight / rowsHeight;
    const float scale = std::min({byWidth, byHeight, kMaxScale});

    const float pitch = kTubePitch * scale;
    const float rowStep = (kTubeHeight + kRowGap) * scale;
    const float topRowY = kBoardCenterY + rowStep * static_cast<float>(rows - 1) * 0.5f;
    int remaining = tubeCount;
    for (int row = 0; row < rows; ++row) {
        const int inRow = row == 0 ? upperRow : remaining;
        const float left = -pitch * static_cast<float>(inRow - 1) * 0.5f;
        const float y = topRowY - rowStep * static_cast<float>(row);
        for (int i = 0; i < inRow; ++i)
            places.push_back(Place{{left + pitch * static_cast<float>(i), y, 0.0f}, scale});
        remaining -= inRow;
    }
    return places;
}

}  // namespace tumblix
