#include "game/rules/DropZones.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tumblix {

namespace {

/// Tubes of one row share their bottom edge (to within this, world units).
constexpr float kRowTolerance = 1.0f;

struct Row {
    float bottom = 0.0f;
    float top = 0.0f;
    std::vector<const TubeBox*> tubes;
};

}  // namespace

std::int32_t ChooseDropTube(const std::vector<TubeBox>& tubes, BoardPoint point, float boardTop) {
    std::vector<Row> rows;
    for (const TubeBox& tube : tubes) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return std::fabs(r.bottom - tube.bottom) <= kRowTolerance;
        });
        if (row == rows.end()) {
            rows.push_back(Row{tube.bottom, tube.top, {}});
            row = rows.end() - 1;
        }
        row->top = std::max(row->top, tube.top);
        row->tubes.push_back(&tube);
    }
    // Highest row first: each row's column reaches up to the bottom of the row above it.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.bottom > b.bottom; });
    float ceiling = boardTop;
    for (const Row& row : rows) {
        const float rowCeiling = std::max(ceiling, row.top);
        if (point.y >= row.bottom && point.y <= rowCeiling) {
            // Half the spacing of neighbouring tubes: the gap between two tubes is split in
            // the middle, and the outer tubes reach as far beyond their centres.
            float spacing = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < row.tubes.size(); ++i)
                for (std::size_t j = i + 1; j < row.tubes.size(); ++j)
                    spacing =
                        std::min(spacing, std::fabs(row.tubes[i]->centerX - row.tubes[j]->centerX));
            // A tube alone in its row reaches half its width beyond each side.
            if (row.tubes.size() < 2) spacing = row.tubes.front()->width * 2.0f;
            const TubeBox* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const TubeBox* tube : row.tubes) {
                const float dx = std::fabs(point.x - tube->centerX);
                if (dx < best) {
                    best = dx;
                    nearest = tube;
                }
            }
            return nearest && best <= spacing * 0.5f ? nearest->tubeId : 0;
        }
        ceiling = row.bottom;
    }
    return 0;
}

}  // namespace tumblix
