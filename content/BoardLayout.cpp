/*
 * Computes tube centres and one common scale for a board. PlacesFor picks one or two rows by
 * comparing what ScaleFor allows for each, then centres every row on the area.
 */
#include "content/BoardLayout.h"

#include <algorithm>

namespace tumblix {

namespace {

// The largest scale at which `rows` rows of `tubeCount` tubes fit `area`.
float ScaleFor(int tubeCount, int rows, const BoardLayout::Area& area) {
    // Rounds up, so the fuller row sets the width limit: 9 tubes in 2 rows give 5.
    const int widest = (tubeCount + rows - 1) / rows;
    const float byWidth = area.width / (static_cast<float>(widest) * BoardLayout::kTubePitch);
    const float rowsHeight = static_cast<float>(rows) * BoardLayout::kTubeHeight +
                             static_cast<float>(rows - 1) * BoardLayout::kRowGap;
    const float byHeight = area.height / rowsHeight;
    return std::min({byWidth, byHeight, area.maxScale});
}

}  // namespace

std::vector<BoardLayout::Place> BoardLayout::PlacesFor(int tubeCount) {
    return PlacesFor(tubeCount, Area{});
}

std::vector<BoardLayout::Place> BoardLayout::PlacesFor(int tubeCount, const Area& area) {
    std::vector<Place> places;
    if (tubeCount <= 0) return places;
    // Two rows above seven tubes, unless one row shows them larger (a wide area).
    int rows = 1;
    // With 8 tubes in the default area, two rows allow about 1.10 (1260 / 1150) and one row 0.78
    // (1000 / 1280), so two are used.
    if (tubeCount > kMaxTubesInOneRow &&
        ScaleFor(tubeCount, 2, area) >= ScaleFor(tubeCount, 1, area))
        rows = 2;
    const int upperRow = (tubeCount + rows - 1) / rows;
    const float scale = ScaleFor(tubeCount, rows, area);

    const float pitch = kTubePitch * scale;
    const float rowStep = (kTubeHeight + kRowGap) * scale;
    const float topRowY = area.centerY + rowStep * static_cast<float>(rows - 1) * 0.5f;
    int remaining = tubeCount;
    for (int row = 0; row < rows; ++row) {
        const int inRow = row == 0 ? upperRow : remaining;
        // Each row is centred by its own count, so a shorter lower row sits in the middle.
        const float left = area.centerX - pitch * static_cast<float>(inRow - 1) * 0.5f;
        const float y = topRowY - rowStep * static_cast<float>(row);
        for (int i = 0; i < inRow; ++i)
            places.push_back(Place{{left + pitch * static_cast<float>(i), y, 0.0f}, scale});
        remaining -= inRow;
    }
    return places;
}

}  // namespace tumblix
