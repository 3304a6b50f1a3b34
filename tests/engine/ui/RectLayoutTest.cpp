/*
 * Table-driven checks of UI geometry, run without an engine or a scene. The first tests lay a
 * rectangle out inside a parent from anchors, pivot, anchored position and size delta, then go
 * back from the result to the inputs, and drive the same data through its corner offsets. The
 * later ones fit a 1080 x 1920 reference canvas into windows of different shapes and convert
 * points between world and screen. Throughout, y grows upwards and a Rect is its lower-left corner
 * plus a size.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/Viewport.h"

namespace {

using engine::Rect;
using engine::RectData;
using engine::RectLayout;
using engine::Vec2;
using engine::Vec3;

// The origin is the middle of the canvas, so the right and top edges lie at 540 and 960.
constexpr Rect kCanvas{-540.0f, -960.0f, 1080.0f, 1920.0f};

// RectData holds the same placement twice, as position plus size delta and as two corner offsets.
// Only the first form is filled in by hand, so UpdateOffsets has to come last to derive the second
// from it; the tests that read offsetMin depend on that.
RectData Make(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta) {
    RectData d;
    d.anchorMin = anchorMin;
    d.anchorMax = anchorMax;
    d.pivot = pivot;
    d.anchoredPosition = anchored;
    d.sizeDelta = sizeDelta;
    RectLayout::UpdateOffsets(d);
    return d;
}

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

struct LayoutCase {
    const char* name;
    Rect parent;
    RectData data;
    Rect expected;  // in the parent's space
};

TEST(RectLayout, RectanglesInTheirParent) {
    // An anchor is a fraction of the parent, and the anchored position leads from it to the pivot.
    // For the top-left row the anchor is (-540, 960), the pivot lands on (-520, 930), and as the
    // pivot is the top edge, y is 930 - 100 = 830. Where the anchors are apart, sizeDelta is added
    // to the span between them: the horizontal stretch is 1080 - 100 = 980 wide.
    const LayoutCase cases[] = {
        {"centred point anchors",
         kCanvas,
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}),
         {-50, -50, 100, 100}},
        {"centred and moved",
         kCanvas,
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 60}),
         {-20, -70, 100, 60}},
        {"stretched with zero offsets covers the parent", kCanvas,
         Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), kCanvas},
        {"stretched with a corner pivot still covers the parent", kCanvas,
         Make({0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}), kCanvas},
        {"top-left corner, pivot top-left",
         kCanvas,
         Make({0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}),
         {-520, 830, 200, 100}},
        {"bottom-right corner, pivot bottom-right",
         kCanvas,
         Make({1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 60}),
         {490, -960, 50, 60}},
        {"horizontal stretch, fixed height",
         kCanvas,
         Make({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 80}),
         {-490, -40, 980, 80}},
        {"anchored at 80 % of the height",
         kCanvas,
         Make({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {400, 100}),
         {-200, 526, 400, 100}},
        {"parent with its pivot at its lower-left",
         Rect{0, 0, 200, 100},
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}),
         {90, 45, 20, 10}},
        {"half-stretch of a small parent",
         Rect{-50, -50, 100, 100},
         Make({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, -20}),
         {-50, -40, 50, 80}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(RectLayout::RectInParent(c.data, c.parent), c.expected);
        // The pivot sits at its fraction of the rectangle.
        const Rect r = RectLayout::RectInParent(c.data, c.parent);
        const Vec2 pivot = RectLayout::PivotPosition(c.data, c.parent);
        EXPECT_FLOAT_EQ(pivot.x, r.x + r.width * c.data.pivot.x);
        EXPECT_FLOAT_EQ(pivot.y, r.y + r.height * c.data.pivot.y);
        // anchoredPosition is recovered from the pivot position.
        const Vec2 back = RectLayout::AnchoredPositionFor(c.data, c.parent, pivot);
        // An absolute tolerance, because many rows expect 0 here and a relative comparison would
        // reject the tiny residue that float subtraction can leave.
        EXPECT_NEAR(back.x, c.data.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(back.y, c.data.anchoredPosition.y, 1e-3f);
    }
}

// offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one, so an
// inset has a positive minimum and a negative maximum.
struct OffsetCase {
    const char* name;
    Vec2 pivot;
    Vec2 offsetMin;
    Vec2 offsetMax;
    Rect expected;
};

TEST(RectLayout, CornerOffsetsOfAStretchedRectangle) {
    // For the inset, the left edge is -540 + 10 = -530 and the width 1080 - 30 - 10 = 1040. The
    // same offsets are listed with two pivots because the pivot must not affect the corners.
    const OffsetCase cases[] = {
        {"zero offsets", {0.5f, 0.5f}, {0, 0}, {0, 0}, kCanvas},
        {"inset on every side", {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-530, -940, 1040, 1860}},
        {"inset with a corner pivot", {0, 0}, {10, 20}, {-30, -40}, {-530, -940, 1040, 1860}},
        {"outset", {1, 1}, {-5, -5}, {5, 5}, {-545, -965, 1090, 1930}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from some other size and position: setting both offsets decides the corners.
        RectData d = Make({0, 0}, {1, 1}, c.pivot, {12, -7}, {33, 44});
        RectLayout::SetOffsetMin(d, c.offsetMin);
        RectLayout::SetOffsetMax(d, c.offsetMax);
        EXPECT_EQ(d.offsetMin, c.offsetMin);
        EXPECT_EQ(d.offsetMax, c.offsetMax);
        ExpectRect(RectLayout::RectInParent(d, kCanvas), c.expected);
        // The offsets agree with sizeDelta and anchoredPosition.
        EXPECT_FLOAT_EQ(d.sizeDelta.x, c.offsetMax.x - c.offsetMin.x);
        EXPECT_FLOAT_EQ(d.sizeDelta.y, c.offsetMax.y - c.offsetMin.y);
    }
}

// The uneven pivot makes this strict: growing the rectangle must also move the anchored position.
// It starts with corners (-15, -140) and (85, 60); afterwards the lower one is (-35, -170), the
// size 120 x 230, and the pivot has gone from (10, 10) to (-5, 2.5).
TEST(RectLayout, SettingOneOffsetKeepsTheOtherCorner) {
    RectData d = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {10, 10}, {100, 200});
    const Rect before = RectLayout::RectInParent(d, kCanvas);
    RectLayout::SetOffsetMin(d, d.offsetMin - Vec2{20, 30});
    const Rect after = RectLayout::RectInParent(d, kCanvas);
    EXPECT_FLOAT_EQ(after.xMax(), before.xMax());
    EXPECT_FLOAT_EQ(after.yMax(), before.yMax());
    EXPECT_FLOAT_EQ(after.xMin(), before.xMin() - 20);
    EXPECT_FLOAT_EQ(after.yMin(), before.yMin() - 30);
}

struct WindowCase {
    float width, height;
    float scale;
    Rect screenRect;  // where the 1080 x 1920 reference rectangle lands
    Vec2 canvas;      // the canvas grown to the window's shape, world units
};

TEST(Viewport, FitsTheReferenceCanvasIntoWindowsOfEveryShape) {
    // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is 0.5625,
    // so the reference rectangle is 607.5 pixels wide, starts at (1920 - 607.5) / 2 = 656.25, and
    // the canvas spans 1920 / 0.5625 = 3413.333 units.
    const WindowCase cases[] = {
        {540, 960, 0.5f, {0, 0, 540, 960}, {1080, 1920}},      // the default window: exact fit
        {1080, 1920, 1.0f, {0, 0, 1080, 1920}, {1080, 1920}},  // reference size
        // Landscape: the canvas grows across, the reference rectangle stays in the middle.
        {1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}, {3413.333f, 1920}},
        {1000, 1000, 0.5208333f, {218.75f, 0, 562.5f, 1000}, {1920, 1920}},
        {540, 2000, 0.5f, {0, 520, 540, 960}, {1080, 4000}},  // tall phone: the canvas grows up
        {320, 480, 0.25f, {25, 0, 270, 480}, {1280, 1920}},   // the smallest phone
        {1, 1, 1.0f / 1920.0f, {0.21875f, 0, 0.5625f, 1}, {1920, 1920}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Viewport v;
        v.windowWidth = c.width;
        v.windowHeight = c.height;
        // Much tighter than the other tolerances, since the smallest scale in the table is only
        // about 0.0005.
        EXPECT_NEAR(v.Scale(), c.scale, 1e-6f);
        const Rect s = v.ScreenRect();
        EXPECT_NEAR(s.x, c.screenRect.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screenRect.y, 1e-3f);
        EXPECT_NEAR(s.width, c.screenRect.width, 1e-3f);
        EXPECT_NEAR(s.height, c.screenRect.height, 1e-3f);
        // The canvas covers the whole window, centred on the camera.
        EXPECT_NEAR(v.CanvasSize().x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(v.CanvasSize().y, c.canvas.y, 1e-2f);
        const Rect world = v.WorldRect();
        EXPECT_NEAR(world.x, -c.canvas.x / 2, 1e-2f);
        EXPECT_NEAR(world.y, -c.canvas.y / 2, 1e-2f);
        const Vec3 windowCorner = v.WorldToScreen({world.xMax(), world.yMax(), 0});
        EXPECT_NEAR(windowCorner.x, c.width, 1e-2f);
        EXPECT_NEAR(windowCorner.y, c.height, 1e-2f);

        // The canvas corners and centre land on the screen rectangle's corners and centre.
        const Vec3 centre = v.WorldToScreen({0, 0, 0});
        EXPECT_NEAR(centre.x, c.width / 2, 1e-3f);
        EXPECT_NEAR(centre.y, c.height / 2, 1e-3f);
        const Vec3 lowerLeft = v.WorldToScreen({-540, -960, 0});
        const Vec3 upperRight = v.WorldToScreen({540, 960, 0});
        EXPECT_NEAR(lowerLeft.x, s.xMin(), 1e-3f);
        EXPECT_NEAR(lowerLeft.y, s.yMin(), 1e-3f);
        EXPECT_NEAR(upperRight.x, s.xMax(), 1e-3f);
        EXPECT_NEAR(upperRight.y, s.yMax(), 1e-3f);

        // Both ways agree, depth kept.
        for (Vec3 w : {Vec3{123, -456, 0}, Vec3{-540, 960, 5}, Vec3{0.5f, 0.25f, -2}}) {
            // The tolerance is wide for the 1 x 1 window, where the way back multiplies any
            // rounding in the screen position by 1920. Depth is not scaled, so it can be compared
            // exactly.
            const Vec3 back = v.ScreenToWorld(v.WorldToScreen(w));
            EXPECT_NEAR(back.x, w.x, 1e-2f);
            EXPECT_NEAR(back.y, w.y, 1e-2f);
            EXPECT_EQ(back.z, w.z);
        }
    }
}

// The window size is left at its default of 540 x 960, which gives a scale of 0.5. The camera
// centre therefore maps to pixel (270, 480), and pixel (0, 0) lies 540 and 960 units to the left
// of and below it.
TEST(Viewport, CameraCentreShiftsTheWorldAndAnEmptyWindowIsSafe) {
    engine::Viewport v;
    v.cameraCenter = {100, -200};
    const Vec3 s = v.WorldToScreen({100, -200, 0});
    EXPECT_FLOAT_EQ(s.x, 270);
    EXPECT_FLOAT_EQ(s.y, 480);
    const Vec3 w = v.ScreenToWorld({0, 0, 0});
    EXPECT_FLOAT_EQ(w.x, 100 - 540);
    EXPECT_FLOAT_EQ(w.y, -200 - 960);

    // With a scale of 0 the way back cannot divide by it. The expected answer is the camera
    // centre, here the origin, with the depth passed through.
    engine::Viewport empty;
    empty.windowWidth = 0;
    empty.windowHeight = 0;
    EXPECT_EQ(empty.Scale(), 0.0f);
    EXPECT_EQ(empty.ScreenToWorld({10, 10, 1}), (Vec3{0, 0, 1}));
}

}  // namespace
