/*
 * Draws shapes into pixel buffers and checks chosen pixels, edge smoothing, symmetry and odd
 * sizes. The pixel checks come from a table: each row holds a draw function, the expected size and
 * a list of probes, and one parameterised test runs every row. Probes avoid partly covered pixels,
 * so they can be compared exactly; the faded pixels have a test of their own that walks along a
 * diagonal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/ShapeRasterizer.h"

namespace {

using engine::PixelBuffer;
using engine::Rgba8;
using engine::ShapeRasterizer;

constexpr Rgba8 kFill{200, 40, 40, 255};
constexpr Rgba8 kBorder{20, 20, 220, 255};
// Compared on all four channels, so a pixel outside a shape must have zero colour as well as zero
// alpha.
constexpr Rgba8 kClear{0, 0, 0, 0};

struct Probe {
    int x, y;
    Rgba8 expected;
};

struct ShapeCase {
    std::string name;
    // A function rather than a finished picture, so the drawing happens while the test runs and
    // not while the table is set up.
    std::function<PixelBuffer()> draw;
    int width, height;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the raw bytes of the case.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeProbes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeProbes, PixelsInsideBorderAndOutsideHaveTheirColours) {
    const ShapeCase& c = GetParam();
    PixelBuffer px = c.draw();
    // Fatal checks: probing a buffer of the wrong size could ask for pixels that do not exist.
    ASSERT_EQ(px.width(), c.width);
    ASSERT_EQ(px.height(), c.height);
    for (const Probe& p : c.probes) {
        EXPECT_EQ(px.At(p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeProbes,
    testing::Values(
        ShapeCase{"rounded rect with border",
                  [] {
                      // With radius 20 the first corner circle is centred at (20, 20). The centre
                      // of pixel (3, 3) is 16.5 px from it on both axes, about 23.3 in all, so it
                      // is clear. Pixel (2, 30) lies within the 6 px border and (50, 10) is past
                      // it.
                      return ShapeRasterizer::Draw(engine::RoundedRectShape{.width = 100,
                                                                            .height = 60,
                                                                            .cornerRadius = 20,
                                                                            .borderWidth = 6,
                                                                            .fill = kFill,
                                                                            .border = kBorder});
                  },
                  100,
                  60,
                  {{50, 30, kFill},
                   {2, 30, kBorder},
                   {50, 57, kBorder},
                   {97, 30, kBorder},
                   {0, 0, kClear},
                   {99, 59, kClear},
                   {3, 3, kClear},
                   {50, 10, kFill}}},
        // A see-through fill shows only itself inside, not the border colour beneath it.
        ShapeCase{"translucent fill with opaque border",
                  [] {
                      return ShapeRasterizer::Draw(
                          engine::RoundedRectShape{.width = 40,
                                                   .height = 40,
                                                   .cornerRadius = 8,
                                                   .borderWidth = 4,
                                                   .fill = {255, 255, 255, 40},
                                                   .border = kBorder});
                  },
                  40,
                  40,
                  {{20, 20, {255, 255, 255, 40}}, {1, 20, kBorder}, {20, 38, kBorder}}},
        ShapeCase{"square rect without border",
                  [] {
                      // No corner radius is given, and the corner probes (0, 0) and (7, 3) expect
                      // full fill: edges on whole pixels leave no faded rim.
                      return ShapeRasterizer::Draw(
                          engine::RoundedRectShape{.width = 8, .height = 4, .fill = kFill});
                  },
                  8,
                  4,
                  {{0, 0, kFill}, {7, 3, kFill}, {4, 2, kFill}}},
        ShapeCase{"circle with border",
                  [] {
                      // Radius 40 less a border of 5 puts the fill inside 35. Pixel (40, 2) is
                      // about 37.5 from the centre, so border; (40, 10) is about 29.5, so fill;
                      // (3, 3) is about 51.6, so clear.
                      return ShapeRasterizer::Draw(engine::CircleShape{
                          .diameter = 80, .borderWidth = 5, .fill = kFill, .border = kBorder});
                  },
                  80,
                  80,
                  {{40, 40, kFill},
                   {40, 2, kBorder},
                   {2, 40, kBorder},
                   {3, 3, kClear},
                   {76, 76, kClear},
                   {40, 10, kFill}}},
        ShapeCase{"five-point star",
                  [] {
                      // A star drawn upside down would fail both (50, 3) and (50, 97).
                      return ShapeRasterizer::Draw(
                          engine::StarShape{.size = 100, .innerRatio = 0.4f, .fill = kFill});
                  },
                  100,
                  100,
                  // The top point reaches the top edge; the gap between the two upper
                  // points and the bottom centre (between the two lower points) stay clear.
                  {{50, 50, kFill},
                   {50, 3, kFill},
                   {50, 97, kClear},
                   {30, 10, kClear},
                   {70, 10, kClear},
                   {0, 0, kClear}}},
        ShapeCase{"ring",
                  [] {
                      // The outer radius is 30 and that of the hole 30 - 8 = 22: (30, 3) is about
                      // 26.5 from the centre and on the band, (30, 15) about 14.5 and in the hole.
                      return ShapeRasterizer::Draw(
                          engine::RingShape{.size = 60, .thickness = 8, .color = kBorder});
                  },
                  60,
                  60,
                  {{30, 30, kClear},
                   {30, 3, kBorder},
                   {3, 30, kBorder},
                   {56, 30, kBorder},
                   {30, 15, kClear},
                   {1, 1, kClear}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "five-point
        // star" becomes five_point_star. Names must stay unique after the change, and other
        // punctuation in a new row would need its own rule here.
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == ' ' || ch == '-') ch = '_';
        }
        return n;
    });

// Anti-aliasing: walking from the centre out across the edge, alpha falls from opaque to clear
// through at least one partly covered pixel, and never rises again.
TEST(ShapeRasterizer, EdgesFadeOverAboutOnePixel) {
    // Along the diagonal each step is 1.414 px from the centre at 25.5. At i = 43 the distance is
    // 18 x 1.414 = 25.46, just inside the radius of 25.5, so the edge cuts that pixel; 42 (24.04)
    // is inside and 44 (26.87) outside.
    PixelBuffer disc = ShapeRasterizer::Draw(engine::CircleShape{.diameter = 51, .fill = kFill});
    // Row 25 of a 51 px disc: the edge crosses at 0.0 and 51.0, so step along a diagonal.
    int partial = 0;
    // Starts at the highest alpha, so the first comparison cannot fail.
    int last = 255;
    for (int i = 25; i < 51; ++i) {
        int a = disc.At(i, i).a;
        EXPECT_LE(a, last) << "alpha rose at " << i;
        last = a;
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 2);
    // Colour stays the fill colour in the partly covered pixels (straight alpha).
    for (int i = 25; i < 51; ++i) {
        Rgba8 p = disc.At(i, i);
        // Clear pixels are skipped, since they carry no fill colour. Premultiplied colour would
        // fail here, as its channels shrink with alpha.
        if (p.a > 0) {
            EXPECT_EQ((Rgba8{p.r, p.g, p.b, 255}), kFill) << i;
        }
    }
}

TEST(ShapeRasterizer, StarIsSymmetricAboutItsVerticalAxis) {
    PixelBuffer star = ShapeRasterizer::Draw(engine::StarShape{.size = 64, .fill = kFill});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The tolerance of 1 allows for rounding on the two sides. ASSERT stops at the first
            // bad pair instead of reporting up to 2048 of them.
            ASSERT_NEAR(star.At(x, y).a, star.At(63 - x, y).a, 1) << x << "," << y;
        }
    }
}

TEST(ShapeRasterizer, DegenerateSizesGiveEmptyPicturesAndClampedParameters) {
    EXPECT_TRUE(ShapeRasterizer::Draw(engine::CircleShape{.diameter = 0}).empty());
    EXPECT_TRUE(ShapeRasterizer::Draw(engine::RoundedRectShape{.width = -5, .height = 10}).empty());
    // A corner radius larger than the rect becomes a capsule, not garbage.
    PixelBuffer capsule = ShapeRasterizer::Draw(
        engine::RoundedRectShape{.width = 40, .height = 20, .cornerRadius = 500, .fill = kFill});
    // The radius can be at most half the shorter side, here 10 instead of 500, so the middle is
    // filled while the corner is still cut off.
    EXPECT_EQ(capsule.At(20, 10), kFill);
    EXPECT_EQ(capsule.At(0, 0), kClear);
    // A star with too few points still draws.
    PixelBuffer star = ShapeRasterizer::Draw(engine::StarShape{.size = 20, .points = 0});
    // Only alpha is compared, because the fill was left at its default.
    EXPECT_EQ(star.At(10, 10).a, 255);
}

}  // namespace
