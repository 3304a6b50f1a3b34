/*
 * Checks which tube receives a ball dropped at a given point. ChooseDropTube takes the tube boxes,
 * the point and the top of the board, and returns a tube id, or 0 when the point belongs to no
 * column. The sweep builds boxes from the real layout code for several window sizes and tube
 * counts and probes points in and around each column. The two smaller tests use hand-made boxes
 * whose borders can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/BoardLayout.h"
#include "content/ScreenLayout.h"
#include "engine/ui/Viewport.h"
#include "game/rules/DropZones.h"

namespace tumblix::test {
namespace {

// Turns the layout's places, given as centre and scale, into boxes with edges. Ids follow the
// order of the places and start at 1, because 0 is the answer for no tube.
std::vector<TubeBox> BoxesFor(int tubeCount, const BoardLayout::Area& area) {
    std::vector<TubeBox> boxes;
    std::int32_t id = 1;
    for (const BoardLayout::Place& place : BoardLayout::PlacesFor(tubeCount, area)) {
        const float halfHeight = BoardLayout::kTubeHeight * place.scale * 0.5f;
        boxes.push_back(TubeBox{.tubeId = id++,
                                .centerX = place.position.x,
                                .bottom = place.position.y - halfHeight,
                                .top = place.position.y + halfHeight,
                                .width = BoardLayout::kTubeWidth * place.scale});
    }
    return boxes;
}

/// The board area of a window of `width` x `height` points.
BoardLayout::Area AreaOf(float width, float height) {
    // Only the window size is set; the canvas size and scale derived from it decide the layout and
    // so the board area.
    engine::Viewport v;
    v.windowWidth = width;
    v.windowHeight = height;
    return ScreenLayout::For(v.CanvasSize(), v.Scale()).board;
}

/// Where every point of the board goes, for every layout the level file uses, in the board
/// areas of portrait phones, tablets and landscape windows.
TEST(DropZonesTest, EveryPointOfEveryLayoutGoesToTheTubeOfItsColumn) {
    const struct {
        const char* what;
        BoardLayout::Area area;
    } areas[] = {
        {"the portrait canvas", BoardLayout::Area{}},
        {"320 x 480", AreaOf(320, 480)},
        {"540 x 960", AreaOf(540, 960)},
        {"1536 x 2048", AreaOf(1536, 2048)},
        {"1280 x 720", AreaOf(1280, 720)},
        {"2048 x 1536", AreaOf(2048, 1536)},
        {"1920 x 1080", AreaOf(1920, 1080)},
    };
    for (const auto& [what, area] : areas) {
        // The traces nest, so a failure names the area, tube count, tube and probe that caused it.
        SCOPED_TRACE(what);
        const float boardTop = area.Top();
        for (int count = 4; count <= 14; ++count) {
            SCOPED_TRACE("tubes: " + std::to_string(count));
            const std::vector<TubeBox> boxes = BoxesFor(count, area);
            ASSERT_EQ(boxes.size(), static_cast<std::size_t>(count));
            // Relies on the layout listing its lowest row last.
            const float lowestBottom = boxes.back().bottom;
            for (const TubeBox& box : boxes) {
                SCOPED_TRACE("tube " + std::to_string(box.tubeId));
                // The row above this tube's row, if any: its bottom is where this column ends.
                float ceiling = boardTop;
                // Heights grow upwards. The column ends at the lowest bottom among the tubes that
                // lie wholly above this one; for the top row none qualifies and the board top
                // remains.
                for (const TubeBox& other : boxes)
                    if (other.bottom > box.top) ceiling = std::min(ceiling, other.bottom);
                const float mid = (box.bottom + box.top) * 0.5f;
                // Halfway from the glass's edge to the middle of the gap beside it.
                const float scale = box.width / BoardLayout::kTubeWidth;
                // Half the glass plus a quarter of the gap. With a width of 40 and a pitch of 60
                // that is 20 + 5 = 25, still short of the border at 30, so the point must go to
                // this tube.
                const float inGap =
                    box.width * 0.5f + (BoardLayout::kTubePitch * scale - box.width) * 0.25f;
                struct Probe {
                    const char* what;
                    float x, y;
                };
                // The vertical probes stay one unit inside the column's ends, which avoids testing
                // points exactly on a border.
                const Probe inside[] = {
                    {"centre", box.centerX, mid},
                    {"just above its bottom", box.centerX, box.bottom + 1.0f},
                    {"top of its column", box.centerX, ceiling - 1.0f},
                    {"beside the glass, in the gap", box.centerX + inGap, mid},
                    {"the other side of the gap", box.centerX - inGap, mid},
                };
                for (const Probe& p : inside) {
                    SCOPED_TRACE(p.what);
                    EXPECT_EQ(ChooseDropTube(boxes, {p.x, p.y}, boardTop), box.tubeId);
                }
            }
            // Nothing below the lowest row, above the board area or far beside the board.
            const float middleX = area.centerX;
            // One unit beyond the lowest bottom or the board top is already outside, as the probes
            // one unit inside were not.
            EXPECT_EQ(ChooseDropTube(boxes, {middleX, lowestBottom - 1.0f}, boardTop), 0);
            EXPECT_EQ(ChooseDropTube(boxes, {boxes[0].centerX, boardTop + 1.0f}, boardTop), 0);
            EXPECT_EQ(
                ChooseDropTube(boxes, {area.Left() - 500.0f, boxes[0].bottom + 10.0f}, boardTop),
                0);
            // Every tube inside the area.
            for (const TubeBox& box : boxes) {
                // The side limits are compared exactly, while the vertical ones allow 0.01 for
                // float rounding.
                EXPECT_GE(box.centerX - box.width * 0.5f, area.Left()) << box.tubeId;
                EXPECT_LE(box.centerX + box.width * 0.5f, area.Right()) << box.tubeId;
                EXPECT_GE(box.bottom, area.Bottom() - 0.01f) << box.tubeId;
                EXPECT_LE(box.top, area.Top() + 0.01f) << box.tubeId;
            }
        }
    }
}

TEST(DropZonesTest, TheGapBetweenTwoTubesIsSplitInTheMiddle) {
    // The fields are id, centre x, bottom, top and width. The glasses span -20 to 20 and 40 to 80,
    // so the gap between them is halved at 30.
    const std::vector<TubeBox> boxes = {{1, 0.0f, 0.0f, 100.0f, 40.0f},
                                        {2, 60.0f, 0.0f, 100.0f, 40.0f}};
    const struct {
        float x;
        std::int32_t tube;
    } cases[] = {{29.0f, 1}, {31.0f, 2}, {-29.0f, 1}, {-31.0f, 0}, {89.0f, 2}, {91.0f, 0}};
    // The outer sides reach as far as the inner ones, 30 from the centre: -29 still belongs to
    // tube 1 and -31 to none, and likewise 89 and 91 for tube 2.
    for (const auto& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        EXPECT_EQ(ChooseDropTube(boxes, {c.x, 50.0f}, 300.0f), c.tube);
    }
}

TEST(DropZonesTest, WithoutABoardTopTheColumnsEndAtTheTubesAndAnEmptyBoardChoosesNothing) {
    const std::vector<TubeBox> boxes = {{1, 0.0f, 0.0f, 100.0f, 40.0f},
                                        {2, 60.0f, 0.0f, 100.0f, 40.0f}};
    // A board top far below the tubes cannot cut a column short of its own glass, so the top edge
    // at 100 still counts and 101 does not.
    EXPECT_EQ(ChooseDropTube(boxes, {0.0f, 100.0f}, -1e30f), 1);
    EXPECT_EQ(ChooseDropTube(boxes, {0.0f, 101.0f}, -1e30f), 0);
    EXPECT_EQ(ChooseDropTube({}, {0.0f, 50.0f}, 300.0f), 0);
}

}  // namespace
}  // namespace tumblix::test
