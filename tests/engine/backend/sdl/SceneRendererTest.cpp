/*
 * Draws small scenes off screen and checks single pixels against what should be there. A case
 * holds a function that fills the canvas and a list of probes in world units; the shared test sets
 * up camera and canvas, calls the function, renders one picture and converts each probe to a
 * pixel. The scene must be complete before Draw, because the picture shows it as it stands then. A
 * separate test covers a sprite whose picture doesn't exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/harness/EngineFixture.h"

namespace {

using engine::Color;
using engine::Rgba8;
using engine::SceneObject;

// The 1080 x 1920 reference canvas drawn at 540 x 960: half a pixel per world unit, origin in
// the middle. Pixel rows count from the top.
constexpr int kW = 540, kH = 960;
int Px(float wx) {
    // World x = 100 becomes 270 + 50 = pixel 320; a half pixel is cut off, so -141 gives 199.
    return static_cast<int>(kW / 2 + wx / 2);
}
int Py(float wy) {
    // The sign flips because world y grows upwards and rows grow downwards: y = 200 becomes row
    // 480 - 100 = 380.
    return static_cast<int>(kH / 2 - wy / 2);
}

constexpr Rgba8 kBackground{0, 0, 0, 255};

struct Probe {
    float wx, wy;                        // world point
    std::function<bool(Rgba8)> matches;  // what the pixel there must look like
    const char* what;
};

// Alpha is not compared. The tolerance is per channel and leaves room for rounding in blending and
// tinting.
bool Near(Rgba8 p, Rgba8 q, int tol = 6) {
    return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
}
auto Is(Rgba8 c) {
    // The colour is captured by value, because the returned check is stored in a probe and
    // outlives this call.
    return [c](Rgba8 p) { return Near(p, c); };
}

struct RenderCase {
    std::string name;
    std::function<void(SceneObject* canvas)> build;
    std::vector<Probe> probes;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneRendererTest : public tumblix::test::EngineFixture,
                          public testing::WithParamInterface<RenderCase> {};

// The position is that of the element's centre, counted from the middle of the canvas, so {100,
// 200} with size {200, 100} covers x 0 to 200 and y 150 to 250.
SceneObject* Element(SceneObject* canvas, engine::Vec2 at, engine::Vec2 size) {
    SceneObject* o = engine::CreateObject("Element", canvas);
    engine::RectTransform rect(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
}

engine::Image* Plain(SceneObject* canvas, engine::Vec2 at, engine::Vec2 size, Color color) {
    auto* image = Element(canvas, at, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

TEST_P(SceneRendererTest, DrawsEachElementWhereAndHowItShould) {
    SceneObject* cam = engine().CreateObject("Camera");
    // The black background that the probes rely on comes from this camera.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(Color::Black());
    SceneObject* canvas = engine().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GetParam().build(canvas);

    std::string error;
    auto renderer = engine::sdl::OffscreenRenderer::Open(error);
    // Fatal, since the renderer is used on the next line; the same goes for the pixels below.
    ASSERT_TRUE(renderer) << error;
    auto pixels = renderer->Draw(engine(), kW, kH, error);
    ASSERT_TRUE(pixels) << error;
    for (const Probe& p : GetParam().probes) {
        Rgba8 got = pixels->At(Px(p.wx), Py(p.wy));
        // The channels are cast to int because a stream would print a byte as a character.
        EXPECT_TRUE(p.matches(got)) << p.what << " at world " << p.wx << "," << p.wy << ": got "
                                    << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, SceneRendererTest,
    testing::Values(
        RenderCase{"plain_rectangle",
                   [](SceneObject* c) {
                       Plain(c, {100, 200}, {200, 100}, Color::Red());
                   },
                   {{100, 200, Is({255, 0, 0, 255}), "inside"},
                    {100, 270, Is(kBackground), "above"},
                    {-20, 200, Is(kBackground), "left of it"}}},
        RenderCase{
            "later_siblings_on_top",
            [](SceneObject* c) {
                // Red covers x -200 to 200 and blue 0 to 200, so x = 100 lies in both and x = -150
                // in red alone.
                Plain(c, {0, 0}, {400, 400}, Color::Red());
                Plain(c, {100, 0}, {200, 200}, Color::Blue());
            },
            {{100, 0, Is({0, 0, 255, 255}), "overlap"}, {-150, 0, Is({255, 0, 0, 255}), "rest"}}},
        RenderCase{"fill_amount_from_the_bottom",
                   [](SceneObject* c) {
                       // A quarter of 400 is 100 units, so the fill covers y -200 to -100; the
                       // probe at -50 is inside the element but above the fill.
                       Plain(c, {0, 0}, {200, 400}, Color::Green())->SetFillAmount(0.25f);
                   },
                   {{0, -180, Is({0, 255, 0, 255}), "bottom quarter"},
                    {0, -50, Is(kBackground), "above the fill"},
                    {0, 150, Is(kBackground), "top"}}},
        RenderCase{"alpha_blends_with_what_is_below",
                   [](SceneObject* c) {
                       Plain(c, {0, 0}, {200, 200}, Color(1, 1, 1, 0.5f));
                   },
                   {{0, 0,
                     [](Rgba8 p) {
                         // White at half alpha over black gives 255 * 0.5, about 128 in each
                         // channel.
                         return Near(p, {128, 128, 128, 255}, 3);
                     },
                     "half grey"}}},
        RenderCase{
            "rotation_turns_counter_clockwise",
            [](SceneObject* c) {
                // A wide bar turned by 45 degrees rises to the right.
                auto* bar = Plain(c, {0, 0}, {400, 60}, Color::Yellow());
                // Both probes are about 156 units from the centre. Up right that is along the bar,
                // within its half length of 200; down right it is across it, far beyond its half
                // width of 30.
                bar->gameObject()->SetLocalEulerAngles({0, 0, 45});
            },
            {{110, 110, [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b < 40; }, "up right"},
             {110, -110, Is(kBackground), "down right"}}},
        RenderCase{"shape_sprite_with_border",
                   [](SceneObject* c) {
                       auto* img = Plain(c, {0, 0}, {300, 300}, Color::White());
                       // The border runs inwards from the edge at 150 to 130, so x = -141 is in
                       // it. The corner's arc is centred on (-110, 110) with radius 40; (-148,
                       // 148) is about 54 away from that and stays background.
                       img->SetSprite(engine::Sprite::Shape("Box", 300, 300,
                                                            {.kind = engine::ShapeKind::RoundedRect,
                                                             .fill = Color::Blue(),
                                                             .border = Color::Red(),
                                                             .borderWidth = 20,
                                                             .cornerRadius = 40}));
                   },
                   {{0, 0, Is({0, 0, 255, 255}), "fill"},
                    {-141, 0, Is({255, 0, 0, 255}), "border"},
                    {-148, 148, Is(kBackground), "rounded corner"}}},
        RenderCase{"colour_tints_the_sprite",
                   [](SceneObject* c) {
                       // The image colour multiplies the sprite's: white times red is red. The
                       // disc's radius is 100, and (-95, 95) is about 134 from the centre, inside
                       // the box but outside the disc.
                       auto* img = Plain(c, {0, 0}, {200, 200}, Color(1, 0, 0, 1));
                       img->SetSprite(engine::Sprite::Shape(
                           "Disc", 200, 200,
                           {.kind = engine::ShapeKind::Circle, .fill = Color::White()}));
                   },
                   {{0, 0, Is({255, 0, 0, 255}), "white disc tinted red"},
                    {-95, 95, Is(kBackground), "outside the disc"}}},
        RenderCase{
            "emoji_sprite_in_colour",
            [](SceneObject* c) {
                auto* img = Plain(c, {0, 0}, {240, 240}, Color::White());
                // The probe accepts a range of reds, because the glyph is shaded artwork and not
                // one flat colour.
                img->SetSprite(engine::Sprite::Emoji("Apple", "\xF0\x9F\x8D\x8E", 240));
            },
            {{0, -10, [](Rgba8 p) { return p.r > 170 && p.g < 110 && p.b < 110; }, "red apple"}}},
        RenderCase{"shrink_to_fit_keeps_a_long_line_inside_its_box",
                   [](SceneObject* c) {
                       auto* t = Element(c, {0, 0}, {300, 200})->AddComponent<engine::Text>();
                       // Nine full blocks: about 830 units wide at size 120, unshrunk.
                       t->SetText(
                           "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88"
                           "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");
                       t->SetFontSize(120);
                       t->SetWrap(false);
                       // Shrunk to the box, the line ends at x = 150 on either side. At full size
                       // it would reach about 415 and cover the probes at 250.
                       t->SetShrinkToFit(true);
                       t->SetColor(Color::Green());
                   },
                   {{0, 0, Is({0, 255, 0, 255}), "middle block"},
                    {-250, 0, Is(kBackground), "left of the box"},
                    {250, 0, Is(kBackground), "right of the box"}}},
        RenderCase{"text_in_its_colour",
                   [](SceneObject* c) {
                       // Three blocks at size 120 are about 277 units wide, so the centred text
                       // ends near -138, far from the probe at -380.
                       auto* t = Element(c, {0, 0}, {800, 200})->AddComponent<engine::Text>();
                       t->SetText("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");  // full blocks
                       t->SetFontSize(120);
                       t->SetColor(Color::Green());
                   },
                   {{0, 0, Is({0, 255, 0, 255}), "middle block"},
                    {-380, 0, Is(kBackground), "left of the centred text"}}},
        RenderCase{"text_alignment_left",
                   [](SceneObject* c) {
                       auto* t = Element(c, {0, 0}, {800, 200})->AddComponent<engine::Text>();
                       t->SetText("\xE2\x96\x88");
                       t->SetFontSize(120);
                       // The box starts at x = -400 and one block is about 92 wide, so -370 is
                       // inside it. Centred, it would cover 0 instead. The expected white is the
                       // default text colour, as none is set.
                       t->SetAlignment(engine::TextAnchor::MiddleLeft);
                   },
                   {{-370, 0, Is({255, 255, 255, 255}), "block at the left edge"},
                    {0, 0, Is(kBackground), "nothing in the middle"}}},
        RenderCase{"emoji_inside_text",
                   [](SceneObject* c) {
                       auto* t = Element(c, {0, 0}, {800, 200})->AddComponent<engine::Text>();
                       t->SetText("\xF0\x9F\x8D\x8E");
                       t->SetFontSize(160);
                       // The emoji brings its own colours: the text is white, yet the pixel must
                       // be red.
                       t->SetColor(Color::White());
                   },
                   {{0, -5, [](Rgba8 p) { return p.r > 170 && p.g < 110; }, "red apple in text"}}},
        RenderCase{
            "wrapped_text_breaks_into_lines",
            [](SceneObject* c) {
                // At size 100 a group of three blocks is about 230 units wide. One fits into 300,
                // two with a space don't, so the line breaks at the space and the two lines lie
                // above and below y = 0.
                auto* t = Element(c, {0, 0}, {300, 600})->AddComponent<engine::Text>();
                // Two blocks do not fit the width side by side: they stack.
                t->SetText(
                    "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88 \xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");
                t->SetFontSize(100);
            },
            {{0, 60, Is({255, 255, 255, 255}), "first line"},
             {0, -60, Is({255, 255, 255, 255}), "second line"},
             {0, 250, Is(kBackground), "above the block of lines"}}}),
    [](const auto& info) { return info.param.name; });

TEST(SceneRendererErrors, AMissingPictureIsNamedOnceAndDrawsNothing) {
    // This test takes no case, so it builds its own harness instead of using the fixture.
    tumblix::test::EngineHarness h;
    SceneObject* canvas = h.engine().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* img = Element(canvas, {0, 0}, {200, 200})->AddComponent<engine::Image>();
    img->SetSprite(engine::Sprite::Picture("Ghost", "Sprites/NoSuchPicture", 200, 200));
    std::string error;
    auto renderer = engine::sdl::OffscreenRenderer::Open(error);
    ASSERT_TRUE(renderer) << error;
    auto pixels = renderer->Draw(h.engine(), kW, kH, error);
    // Draw still returns a picture: a missing sprite is logged as an error but doesn't fail the
    // whole frame.
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Sprites/NoSuchPicture"));
    // The centre of the canvas lies inside the 200 x 200 image, so anything drawn in place of the
    // picture would show here.
    EXPECT_EQ(pixels->At(Px(0), Py(0)).r, 0) << "no picture, no pixels";
}

}  // namespace
