/*
 * Builds the whole scene in code, without a layout file. Register hands Build to the scene
 * registry under the scene's name; Build then creates a camera and a canvas and hangs everything
 * visible below the canvas. The helpers create a centred object and put a picture or a text on it.
 * Along the way Build fills in the controller's references to the balls, label and button, which
 * the controller needs to animate them.
 */
#include "content/demo/DemoScene.h"

#include "content/demo/DemoController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace tumblix {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Colours of our own choosing for the demonstration.
constexpr Color kBackground = Color::FromBytes(24, 30, 52);
constexpr Color kTubeFill = Color::FromBytes(255, 255, 255, 40);
constexpr Color kTubeBorder = Color::FromBytes(220, 228, 255);
constexpr Color kGold = Color::FromBytes(255, 196, 40);
constexpr Color kRing = Color::FromBytes(120, 220, 255);

// Both anchors sit at the parent's centre, so position is an offset from that centre and size is
// the object's real size rather than a difference from the parent's.
SceneObject* Ui(const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* object = engine::CreateObject(name, parent);
    engine::RectTransform rect(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Raycasts are off by default so that a picture does not catch pointer hits meant for what it
// covers; the tube and the button ask for them.
engine::Image* AddImage(SceneObject* object, engine::SpritePtr sprite, bool raycast = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* AddText(SceneObject* object, std::string text, int size, Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

}  // namespace

void DemoScene::Register() {
    engine::Scenes::Register(kName, &DemoScene::Build);
}

void DemoScene::Build() {
    SceneObject* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(kBackground);

    SceneObject* canvasObject = engine::CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    AddText(Ui("Title", canvasObject, {0, 800}, {1000, 160}), "Tumblix", 110, Color::White())
        ->SetBold(true);

    // One sprite serves all three stars.
    auto star = engine::Sprite::Shape(
        "Star", 128, 128,
        {.kind = engine::ShapeKind::Star, .fill = kGold, .points = 5, .innerRatio = 0.45f});
    // The stars stand at x = -150, 0 and 150, with the middle one 30 pixels higher.
    for (int i = 0; i < 3; ++i) {
        std::string name = "Star_" + std::to_string(i);
        AddImage(Ui(name.c_str(), canvasObject, {(i - 1) * 150.0f, i == 1 ? 630.0f : 600.0f},
                    {128, 128}),
                 star);
    }

    SceneObject* tube = Ui("Tube_1", canvasObject, {kTubeX, kTubeY}, {kTubeWidth, kTubeHeight});
    // A corner radius of half the width (115 of 230) turns both ends into half circles.
    AddImage(
        tube,
        engine::Sprite::Shape("Tube", static_cast<int>(kTubeWidth), static_cast<int>(kTubeHeight),
                              {.kind = engine::ShapeKind::RoundedRect,
                               .fill = kTubeFill,
                               .border = kTubeBorder,
                               .borderWidth = 10,
                               .cornerRadius = kTubeWidth / 2}),
        true);

    // Added before the balls, label and button exist, because each is handed to it as soon as it
    // is made.
    auto* controller = canvasObject->AddComponent<DemoController>();
    // Centre of the lowest slot, measured from the tube's centre and leaving 30 pixels below the
    // slot: -410 + 30 + 95 = -285. The four balls then sit at -285, -95, 95 and 285.
    float bottom = -kTubeHeight / 2 + 30 + kSlot / 2;
    for (int i = 0; i < 4; ++i) {
        std::string name = "Ball_" + std::to_string(i);
        SceneObject* ball = Ui(name.c_str(), tube, {0, bottom + i * kSlot}, {kBallSize, kBallSize});
        AddImage(ball, engine::Sprite::Emoji(name, kBalls[i], static_cast<int>(kBallSize)));
        // The order matters: the index in this list sets each ball's delay in Bounce().
        controller->balls.emplace_back(ball);
    }
    // Centred on the top ball's slot at 285 and, at 165 + 30 = 195 pixels, as large as its sprite.
    // It is not in the controller's list, so it stays put while the ball hops.
    AddImage(
        Ui("Ring", tube, {0, bottom + 3 * kSlot}, {kBallSize + 30, kBallSize + 30}),
        engine::Sprite::Shape("Ring", 195, 195,
                              {.kind = engine::ShapeKind::Ring, .fill = kRing, .thickness = 8}));

    auto* label = AddText(Ui("Label", canvasObject, {0, -560}, {900, 90}),
                          "Tap the button or press B", 52, Color::FromBytes(200, 210, 240));
    controller->label = engine::Ref<engine::Text>(label);

    SceneObject* button =
        Ui("BounceButton", canvasObject, {0, kButtonY}, {kButtonWidth, kButtonHeight});
    AddImage(button,
             engine::Sprite::Shape(
                 "Button", static_cast<int>(kButtonWidth), static_cast<int>(kButtonHeight),
                 {.kind = engine::ShapeKind::RoundedRect,
                  .fill = Color::FromBytes(kButtonRgb[0], kButtonRgb[1], kButtonRgb[2]),
                  .cornerRadius = 40}),
             true);
    AddText(Ui("Caption", button, {0, 0}, {kButtonWidth, kButtonHeight}), "Bounce", 64,
            Color::White())
        ->SetBold(true);
    auto* click = button->AddComponent<engine::Button>();
    // The lambda keeps a plain pointer, so the controller on the canvas has to live as long as
    // this button can be clicked.
    click->onClick().AddListener([controller] { controller->Bounce(); });
    controller->button = engine::Ref<SceneObject>(button);
}

}  // namespace tumblix
