/*
 * Follows scene UI from layout to input: rectangles are computed from anchors, pivots and parents,
 * the draw list flattens the tree into ordered items, cameras map between world and window pixels,
 * and buttons answer a driven pointer. The shared fixture supplies a root canvas on which tests
 * build small trees. World units are those of a 1080 by 1920 canvas centred on the origin, with y
 * upwards. Window size is engine state, so tests that depend on another size set it before reading
 * rectangles or converting points.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class SceneUiTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Makes an object with an Image so that it shows up in the draw list. The RectTransform is a
    // short-lived handle: what is set through it stays with the object after it goes out of scope.
    // With anchors and pivot left alone, `at` is the offset from the parent's centre.
    SceneObject* UI(const std::string& name, SceneObject* parent, Vec2 size, Vec2 at = {}) {
        SceneObject* o = engine().CreateObject(name, parent);
        o->AddComponent<engine::Image>();
        RectTransform rt(o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return o;
    }

    // Names in drawing order, the rearmost first, so one comparison checks both what is drawn and
    // what covers what.
    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> out;
        for (const DrawItem& item : DrawList::Collect()) out.push_back(item.object->name());
        return out;
    }

    // The tolerance covers float rounding and expected values written with three decimals, such as
    // -1706.667.
    static void ExpectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.width, want.width, 1e-3f);
        EXPECT_NEAR(got.height, want.height, 1e-3f);
    }

    SceneObject* canvas = nullptr;
};

TEST_F(SceneUiTest, ARootCanvasCoversTheReferenceCanvasAndAStretchedChildCoversIt) {
    // Half the size lies on either side of the origin: -1080 / 2 = -540 and -1920 / 2 = -960.
    ExpectRect(RectTransform(canvas).WorldRect(), {-540, -960, 1080, 1920});
    SceneObject* panel = engine().CreateObject("Panel", canvas);
    RectTransform rt(panel);
    // Anchors on opposite corners tie the edges to the parent's edges, and the offsets are the
    // gaps between them; zero gaps give the parent's own rectangle.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    ExpectRect(rt.WorldRect(), {-540, -960, 1080, 1920});
    EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>(), engine::Canvas::Default());
}

// One child under one transformed parent. The expected rectangle is upright in world space, so a
// turned child is described by its bounds and not by its own sides.
struct WorldCase {
    const char* name;
    Vec3 parentPosition;
    Vec3 parentScale;
    float parentRotation;
    Vec2 anchor;
    Vec2 pivot;
    Vec2 anchored;
    Vec2 size;
    Rect expected;  // world bounds of the child
};

TEST_F(SceneUiTest, ARootCanvasFollowsTheWindowAndKeepsEdgeAnchoredUiAtItsEdge) {
    SceneObject* corner = engine().CreateObject("Corner", canvas);
    RectTransform rt(corner);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetSizeDelta({100, 100});
    // The pivot is the centre, so an offset of minus half the size puts the square flush in the
    // top right corner: from xMax - 100 to xMax, and likewise in y.
    rt.SetAnchoredPosition({-50, -50});
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas is the window
    // divided by it. For 1280 by 720 that is 0.375, giving 3413.333 by 1920; for 540 by 1200 it is
    // 0.5, giving 1080 by 2400. The reference area therefore fits, and the spare room goes to the
    // other axis.
    const struct {
        int width, height;
        Rect canvas;
    } windows[] = {
        {1280, 720, {-1706.667f, -960, 3413.333f, 1920}},  // landscape: wider
        {540, 1200, {-540, -1200, 1080, 2400}},            // a tall phone: taller
        {540, 960, {-540, -960, 1080, 1920}},              // back to the reference shape
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::Screen::SetSize(w.width, w.height);
        // A frame runs at the new size before the rectangles are read.
        Tick();
        ExpectRect(RectTransform(canvas).WorldRect(), w.canvas);
        ExpectRect(rt.WorldRect(), {w.canvas.xMax() - 100, w.canvas.yMax() - 100, 100, 100});
    }
}

TEST_F(SceneUiTest, WorldRectanglesThroughMovedScaledAndTurnedParents) {
    // The parent is 200 by 200. Plain: centre (10, 20) less half of 100 by 50 gives (-40, -5).
    // Scaled by (2, 0.5): the centre becomes (20, 10) and the size 200 by 25, so the corner is
    // (-80, -2.5). Turned by 90 degrees: the sides swap to 50 by 100. Corner: the parent's top
    // right is (100, 100), and the child's own top right sits on it, so it starts at (60, 70).
    const WorldCase cases[] = {
        {"plain",
         {0, 0, 0},
         {1, 1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-40, -5, 100, 50}},
        {"moved parent",
         {100, -200, 0},
         {1, 1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {50, -225, 100, 50}},
        {"scaled parent",
         {0, 0, 0},
         {2, 0.5f, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-80, -2.5f, 200, 25}},
        {"turned parent",
         {0, 0, 0},
         {1, 1, 1},
         90,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-25, -50, 50, 100}},
        {"corner of the parent, pivot at the corner",
         {0, 0, 0},
         {1, 1, 1},
         0,
         {1, 1},
         {1, 1},
         {0, 0},
         {40, 30},
         {60, 70, 40, 30}},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = UI("Parent", canvas, {200, 200});
        parent->SetLocalPosition(c.parentPosition);
        parent->SetLocalScale(c.parentScale);
        parent->SetLocalEulerAngles({0, 0, c.parentRotation});
        SceneObject* child = engine().CreateObject("Child", parent);
        RectTransform rt(child);
        rt.SetAnchors(c.anchor, c.anchor);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.size);
        rt.SetAnchoredPosition(c.anchored);
        ExpectRect(rt.WorldRect(), c.expected);
        // The draw list agrees with the layout.
        child->AddComponent<engine::Image>();
        for (const DrawItem& item : DrawList::Collect()) {
            // The parent has an Image too and is listed as well.
            if (item.object != child) continue;
            EXPECT_NEAR(item.center.x, c.expected.center().x, 1e-3f);
            EXPECT_NEAR(item.center.y, c.expected.center().y, 1e-3f);
            EXPECT_NEAR(item.rotation, c.parentRotation, 1e-3f);
            // A draw item carries the length along the object's own axis plus a rotation, while
            // the expected rectangle is upright. At 90 degrees the item's width of 100 is
            // therefore the height of the bounds.
            const bool turned = c.parentRotation == 90;
            EXPECT_NEAR(item.size.x, turned ? c.expected.height : c.expected.width, 1e-3f);
        }
        // Removed at once, so the next row starts with a bare canvas again.
        engine::DestroyImmediate(parent);
    }
}

TEST_F(SceneUiTest, ChildrenAnchoredToACornerFollowWhenTheParentChanges) {
    SceneObject* panel = UI("Panel", canvas, {400, 300});
    SceneObject* badge = engine().CreateObject("Badge", panel);
    RectTransform badgeRt(badge);
    // Anchor and pivot both at the top right: the offset of -10 is the gap between the two corners
    // whatever the panel's size.
    badgeRt.SetAnchors({1, 1}, {1, 1});
    badgeRt.SetPivot({1, 1});
    badgeRt.SetSizeDelta({50, 50});
    badgeRt.SetAnchoredPosition({-10, -10});
    SceneObject* fill = engine().CreateObject("Fill", panel);
    RectTransform fillRt(fill);
    fillRt.SetAnchors({0, 0}, {1, 1});
    fillRt.SetOffsetMin({5, 5});
    fillRt.SetOffsetMax({-5, -5});

    // The panel now spans -300 to 300 and -250 to 250. The badge hangs from the corner (300, 250),
    // and the fill keeps 5 units on each side: 600 - 10 = 590 wide and 500 - 10 = 490 high.
    RectTransform(panel).SetSizeDelta({600, 500});
    ExpectRect(badgeRt.WorldRect(), {300 - 10 - 50, 250 - 10 - 50, 50, 50});
    ExpectRect(fillRt.WorldRect(), {-295, -245, 590, 490});
    // Resizing the parent moves the badge in the world but leaves its stored offset alone.
    EXPECT_EQ(badgeRt.anchoredPosition(), (Vec2{-10, -10}));
    // The panel's pivot point stays at the origin, so the rectangle moves to run from (0, 0) to
    // (600, 500), and the badge starts at 600 - 10 - 50 = 540 and 500 - 10 - 50 = 440.
    RectTransform(panel).SetPivot({0, 0});  // the panel's rectangle moves up and right
    ExpectRect(RectTransform(panel).WorldRect(), {0, 0, 600, 500});
    ExpectRect(badgeRt.WorldRect(), {540, 440, 50, 50});
}

TEST_F(SceneUiTest, ReparentingKeepsTheWorldPositionAndAnchoredPositionFollows) {
    SceneObject* left = UI("Left", canvas, {200, 200}, {-300, 0});
    SceneObject* right = UI("Right", canvas, {200, 200}, {300, 0});
    SceneObject* ball = UI("Ball", left, {50, 50}, {0, 40});
    // The ball is at (-300, 40) in the world. Under a parent centred at 300 that reads as -300 -
    // 300 = -600, and under the canvas at the origin as -300.
    const Vec3 before = ball->position();
    ball->SetParent(right);
    EXPECT_EQ(ball->position(), before);
    EXPECT_EQ(RectTransform(ball).anchoredPosition(), (Vec2{-600, 40}));
    ball->SetParent(canvas);
    EXPECT_EQ(RectTransform(ball).anchoredPosition(), (Vec2{-300, 40}));
}

TEST_F(SceneUiTest, DrawOrderIsTreeOrderAndCanvasesBySortingOrder) {
    SceneObject* back = UI("Back", canvas, {10, 10});
    UI("BackChild", back, {10, 10});
    UI("Front", canvas, {10, 10});
    SceneObject* hidden = UI("Hidden", canvas, {10, 10});
    // Three ways of not being drawn follow: an inactive object, a disabled Image, and an Image
    // with no canvas above it.
    hidden->SetActive(false);
    SceneObject* off = UI("Off", canvas, {10, 10});
    off->GetComponent<engine::Image>()->SetEnabled(false);
    engine().CreateObject("NoCanvas")->AddComponent<engine::Image>();  // outside any canvas
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Back", "BackChild", "Front"}));

    // Later siblings on top; moving a sibling changes the order.
    back->SetAsLastSibling();
    // The child travels with its parent and is still drawn right after it.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Front", "Back", "BackChild"}));

    // A second root canvas with a lower order draws first; a nested canvas that overrides its
    // sorting draws by its own order.
    SceneObject* under = engine().CreateObject("Under");
    // Below the order of the first canvas, which was left at its default, so this one goes
    // underneath although it was made later.
    under->AddComponent<engine::Canvas>()->SetSortingOrder(-1);
    UI("UnderItem", under, {10, 10});
    SceneObject* popup = engine().CreateObject("Popup", canvas);
    auto* nested = popup->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    UI("PopupItem", popup, {10, 10});
    // First among its siblings, the popup would be drawn before Front by tree order; it comes last
    // here because of its own order of 5.
    popup->SetAsFirstSibling();
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"UnderItem", "Front", "Back", "BackChild", "PopupItem"}));
    // Without the override the order of 5 no longer counts and the popup falls back to its place
    // in the tree, the first under its canvas. The separate root canvas still goes before it.
    nested->SetOverrideSorting(false);
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"UnderItem", "PopupItem", "Front", "Back", "BackChild"}));
}

// Component classes of no interest to the drawing, many of them, and an Image of a class of its
// own: the draw list tells them apart however many classes it has met, in whatever order.
template <int N>
class Marker final : public engine::Component {};
// A derived class must be drawn just as an Image is, so a match on the exact class would not do.
class Tinted final : public engine::Image {};

// The comma fold adds one Marker component for each number in the sequence, each of them a class
// of its own.
template <int... N>
void AddMarkers(SceneObject* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Marker<N>>(), ...);
}

TEST_F(SceneUiTest, ManyComponentClassesAreToldApartFromTheDrawnOnes) {
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{}) << "the canvas alone draws nothing";
    SceneObject* first = UI("First", canvas, {10, 10});
    SceneObject* crowded = engine().CreateObject("Crowded", canvas);
    // The markers go on before the drawn component, so the walk has to pass 80 unrelated classes
    // on this object to find it.
    AddMarkers(crowded, std::make_integer_sequence<int, 80>{});
    crowded->AddComponent<Tinted>();
    RectTransform(crowded).SetSizeDelta({10, 10});
    SceneObject* popup = engine().CreateObject("Popup", canvas);
    AddMarkers(popup, std::make_integer_sequence<int, 3>{});
    auto* nested = popup->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    // A negative order on an overriding nested canvas draws it before its own parent canvas, which
    // is why Label leads the list.
    nested->SetSortingOrder(-1);
    // Given no size, yet expected in the list.
    SceneObject* label = engine().CreateObject("Label", popup);
    AddMarkers(label, std::make_integer_sequence<int, 5>{});
    label->AddComponent<engine::Text>()->SetText("x");
    UI("Last", canvas, {10, 10});
    (void)first;
    // Twice: classes met in an earlier walk are known in the next.
    for (int walk = 0; walk < 2; ++walk) {
        EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Label", "First", "Crowded", "Last"}))
            << "walk " << walk;
    }
}

TEST_F(SceneUiTest, DrawItemsCarryWhatTheBackendDraws) {
    auto sprite = engine::Sprite::Emoji("Ball_3", "\xF0\x9F\x8D\x8E", 128);
    SceneObject* ball = UI("Ball", canvas, {120, 120}, {100, -50});
    auto* image = ball->GetComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor({1, 0.5f, 0.25f, 0.5f});
    image->SetFillAmount(1.7f);
    // An object's own scale shrinks its drawn size, 120 * 0.5 = 60, but leaves its centre at (100,
    // -50).
    ball->SetLocalScale({0.5f, 0.5f, 1});
    SceneObject* label = engine().CreateObject("Label", canvas);
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("Moves\n12");
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    // For text the scale goes into the font size: 48 * 2 = 96.
    label->SetLocalScale({2, 2, 1});

    const auto items = DrawList::Collect();
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& b = items[0];
    EXPECT_EQ(b.kind, engine::DrawKind::Image);
    // The item points at the same sprite object and not at a copy, so the test's own handle is
    // compared by address.
    EXPECT_EQ(b.sprite, sprite.get());
    EXPECT_EQ(b.sprite->name(), "Ball_3");
    EXPECT_EQ(b.center, (Vec2{100, -50}));
    EXPECT_EQ(b.size, (Vec2{60, 60}));
    EXPECT_EQ(b.color, (engine::Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(b.fillAmount, 1.0f);  // clamped
    EXPECT_TRUE(b.raycastTarget);
    const DrawItem& t = items[1];
    EXPECT_EQ(t.kind, engine::DrawKind::Text);
    EXPECT_EQ(t.text, "Moves\n12");
    EXPECT_EQ(t.fontSize, 96.0f);
    EXPECT_EQ(t.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_FALSE(t.raycastTarget);  // labels let the pointer through
}

TEST_F(SceneUiTest, SpritesDescribeTheirPixelsAndShareAKeyOnlyWhenEqual) {
    engine::ShapeParams tube{.kind = engine::ShapeKind::RoundedRect,
                             .fill = {1, 1, 1, 0.2f},
                             .border = engine::Color::White(),
                             .borderWidth = 6,
                             .cornerRadius = 40};
    auto a = engine::Sprite::Shape("Tube", 160, 560, tube);
    auto b = engine::Sprite::Shape("TubeCopy", 160, 560, tube);
    // Changed after two sprites were made from it; they keep the width of 6, as the differing keys
    // below show.
    tube.borderWidth = 8;
    auto c = engine::Sprite::Shape("Tube", 160, 560, tube);
    auto pic = engine::Sprite::Picture("Background", "Sprites/Background", 1080, 1920);
    auto emoji = engine::Sprite::Emoji("Apple", "\xF0\x9F\x8D\x8E", 96);
    // The name is no part of the key: Tube and TubeCopy share one, while the two sprites named
    // Tube differ by their border.
    EXPECT_EQ(a->Key(), b->Key());
    EXPECT_NE(a->Key(), c->Key());
    EXPECT_NE(pic->Key(), emoji->Key());
    EXPECT_EQ(a->source(), engine::SpriteSource::Shape);
    EXPECT_EQ(pic->path(), "Sprites/Background");
    EXPECT_EQ(emoji->size(), (Vec2{96, 96}));
    EXPECT_EQ(c->shape().borderWidth, 8.0f);

    // An image takes its sprite's pixel size on request.
    SceneObject* o = UI("Native", canvas, {10, 10});
    o->GetComponent<engine::Image>()->SetSprite(a);
    // Has to follow SetSprite, since the size of 160 by 560 comes from the sprite and replaces the
    // 10 by 10 given above.
    o->GetComponent<engine::Image>()->SetNativeSize();
    EXPECT_EQ(RectTransform(o).size(), (Vec2{160, 560}));
}

// A world point and the window pixel it must land on, for one window size and camera position.
// Pixels count from the lower left corner, and z passes through unchanged.
struct CameraCase {
    int width, height;
    Vec2 cameraAt;
    Vec3 world;
    Vec3 screen;
};

TEST_F(SceneUiTest, MainCameraConvertsBothWaysAtEveryWindowSize) {
    SceneObject* cam = engine().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // A pixel is the window centre plus (world - camera) * scale, the scale being the smaller of
    // width / 1080 and height / 1920. At 1920 by 1080 it is 0.5625, so x = -540 gives 960 - 303.75
    // = 656.25. At 720 by 1600 it is about 0.6667, so y = 960 gives 800 + 640 = 1440. A camera at
    // (100, 200) sees that very point at the centre.
    const CameraCase cases[] = {
        {540, 960, {0, 0}, {0, 0, 0}, {270, 480, 0}},
        {540, 960, {0, 0}, {540, 960, 0}, {540, 960, 0}},
        {1080, 1920, {0, 0}, {-540, -960, 3}, {0, 0, 3}},
        {1920, 1080, {0, 0}, {-540, 0, 0}, {656.25f, 540, 0}},
        {540, 960, {100, 200}, {100, 200, 0}, {270, 480, 0}},
        {720, 1600, {0, 0}, {0, 960, 0}, {360, 800 + 960 * 0.6666667f, 0}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        cam->SetPosition({c.cameraAt.x, c.cameraAt.y, 0});
        engine::Camera* main = engine::Camera::main();
        ASSERT_NE(main, nullptr);
        const Vec3 s = main->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_EQ(s.z, c.screen.z);
        // Starts from the tabled pixel and not from the result above, so that errors in the two
        // directions cannot cancel out.
        const Vec3 w = main->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-2f);
        EXPECT_NEAR(w.y, c.world.y, 1e-2f);
        EXPECT_EQ(main->pixelHeight(), c.height);
    }
}

TEST_F(SceneUiTest, TheMainCameraIsTheTaggedOne) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    // Without a camera the default view is used: origin at the window centre.
    EXPECT_EQ(engine::Camera::MainViewport().WorldToScreen({0, 0, 0}), (Vec3{270, 480, 0}));
    auto* other = engine().CreateObject("Other")->AddComponent<engine::Camera>();
    // With no tagged camera about, an untagged one serves.
    EXPECT_EQ(engine::Camera::main(), other);
    SceneObject* tagged = engine().CreateObject("Main");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), main);
    // An inactive object's camera does not count, tag or no tag, so the untagged one takes over
    // again.
    tagged->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), other);
}

// A button with a label of the same size laid over it, in the middle of the canvas. Two listeners
// are attached, so one click adds two entries to clicks, and their order can be checked.
class ButtonTest : public SceneUiTest {
  protected:
    void SetUp() override {
        // Comes first because it makes the canvas that the button is put under.
        SceneUiTest::SetUp();
        object = UI("Button", canvas, {300, 120});
        button = object->AddComponent<engine::Button>();
        label = engine().CreateObject("Label", object);
        label->AddComponent<engine::Text>()->SetText("Play");
        engine::RectTransform(label).SetSizeDelta({300, 120});
        button->onClick().AddListener([this] { clicks.push_back("first"); });
        button->onClick().AddListener([this] { clicks.push_back("second"); });
    }
    // The colour the button's image is really drawn with, tint included, and not the one stored in
    // the Image. If the button is not in the draw list, a default colour comes back.
    engine::Color Drawn() const {
        for (const DrawItem& item : DrawList::Collect())
            if (item.object == object) return item.color;
        return {};
    }
    tumblix::test::PointerDriver pointer{harness()};
    SceneObject* object = nullptr;
    SceneObject* label = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> clicks;
    // In window pixels. At 540 by 960 the button's 300 by 120 units cover 150 by 60 pixels, x from
    // 195 to 345 and y from 450 to 510, so the point (270, 900) used below is well clear of it.
    const Vec2 centre{270, 480};
};

TEST_F(ButtonTest, AClickCallsEveryListenerInOrderAndTheyStay) {
    pointer.Click(label);  // through the label, which lets the pointer pass
    pointer.Click(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(button->onClick().listenerCount(), 2u);
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOnTheButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press, moves, release
        // Counts listener calls and not clicks: a single click makes 2.
        std::size_t listenerCalls;
    };
    const Case cases[] = {
        {"released elsewhere", {centre, {270, 900}}, 0},
        {"pressed elsewhere, released on it", {{270, 900}, centre}, 0},
        {"slid off and back before the release", {centre, {270, 900}, centre}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one button, so calls from an earlier row must not be counted again.
        clicks.clear();
        pointer.DragAlong(c.path, 1);
        EXPECT_EQ(clicks.size(), c.listenerCalls);
    }
}

TEST_F(ButtonTest, NotInteractableMeansNoClickAndADisabledTint) {
    button->SetInteractable(false);
    // The image was left white, so the drawn colour is the disabled tint itself, half transparent.
    EXPECT_EQ(Drawn(), (engine::Color{0.78f, 0.78f, 0.78f, 0.5f}));
    pointer.Click(centre);
    EXPECT_TRUE(clicks.empty());
    button->SetInteractable(true);
    EXPECT_EQ(Drawn(), engine::Color::White());
    pointer.Click(centre);
    // Two calls from the one click that got through; the earlier click was not held back for
    // later.
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, PressedTintWhileHeldOverIt) {
    object->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    pointer.Press(centre);
    // The tint multiplies the image's own colour: red 1 * 0.78, while green and blue stay 0.
    EXPECT_EQ(Drawn(), (engine::Color{0.78f, 0, 0, 1}));
    pointer.MoveTo({270, 900});
    EXPECT_NE(Drawn(), (engine::Color{0.78f, 0, 0, 1}));
    // Still held from the first press, so coming back brings the pressed tint with no new press.
    pointer.MoveTo(centre);
    EXPECT_EQ(Drawn(), (engine::Color{0.78f, 0, 0, 1}));
    pointer.Release(centre);
    // After the release the image's own colour is back, although the pointer still rests on the
    // button.
    EXPECT_EQ(Drawn(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(ButtonTest, AListenerThatThrowsIsLoggedAndTheOthersRun) {
    // Drops the fixture's two listeners so that clicks holds just what this test adds.
    button->onClick().RemoveAllListeners();
    // Registered ahead of the recording one, so "after" can appear only if the call loop goes on
    // past the exception.
    button->onClick().AddListener([] { throw std::runtime_error("listener failed"); });
    button->onClick().AddListener([this] { clicks.push_back("after"); });
    pointer.Click(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "listener failed"));
}

}  // namespace
