/*
 * Assembles a tube from a glass picture, some child pictures and a column of slots. Build puts the
 * glass and the tube controller on the root first, because the glow, the cap and the slots made
 * after them are handed to that controller. The sprites come from small functions that keep what
 * they made, so all tubes share one set. Positions count from the tube's centre, with y growing
 * upwards.
 */
#include "content/TubeTemplate.h"

#include <string>

#include "content/BoardLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/puzzle/DragController.h"
#include "game/puzzle/DropController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rules/LevelRules.h"

namespace tumblix {

namespace {

// Looks of the tube, in the tube's own pixels at scale 1.
constexpr float kCornerRadius = 60.0f;  // round bottom (and top) of the glass
constexpr float kGlassBorder = 6.0f;    // outline of the glass
constexpr float kRimHeight = 26.0f;     // lip at the mouth of the tube
constexpr float kRimOverhang = 6.0f;    // the lip sticks out this far on each side
constexpr float kGlowMargin = 14.0f;    // the highlight surrounds the glass by this much
constexpr float kGlowBorder = 12.0f;    // line width of the highlight
constexpr float kShineWidth = 14.0f;    // the light stripe down the left of the glass
constexpr float kShineInset = 22.0f;    // distance of the stripe from the glass's edge

const engine::Color kGlassFill{0.80f, 0.90f, 1.00f, 0.16f};
const engine::Color kGlassEdge{0.86f, 0.94f, 1.00f, 0.70f};
const engine::Color kRimColor{0.86f, 0.94f, 1.00f, 0.85f};
const engine::Color kShineColor{1.0f, 1.0f, 1.0f, 0.22f};
const engine::Color kGlowColor{1.00f, 0.84f, 0.22f, 1.0f};
const engine::Color kCapColor{1.00f, 0.80f, 0.26f, 1.0f};
const engine::Color kCapEdge{1.00f, 0.95f, 0.70f, 1.0f};
constexpr float kCapHeight = 40.0f;    // the cap on a completed tube
constexpr float kCapOverhang = 14.0f;  // it is wider than the rim by this on each side

engine::SpritePtr MakeSprite(const char* name, float width, float height,
                             const engine::ShapeParams& params) {
    return engine::Sprite::Shape(name, static_cast<int>(width), static_cast<int>(height), params);
}

// The static is made on the first call, not at program start, and the reference returned stays
// valid until the program ends. The other sprite functions work the same way.
const engine::SpritePtr& GlassSprite() {
    static const engine::SpritePtr sprite =
        MakeSprite("TubeGlass", BoardLayout::kTubeWidth, BoardLayout::kTubeHeight,
                   {.kind = engine::ShapeKind::RoundedRect,
                    .fill = kGlassFill,
                    .border = kGlassEdge,
                    .borderWidth = kGlassBorder,
                    .cornerRadius = kCornerRadius});
    return sprite;
}

const engine::SpritePtr& RimSprite() {
    static const engine::SpritePtr sprite =
        MakeSprite("TubeRim", BoardLayout::kTubeWidth + 2 * kRimOverhang, kRimHeight,
                   {.kind = engine::ShapeKind::RoundedRect,
                    .fill = kRimColor,
                    .cornerRadius = kRimHeight / 2});
    return sprite;
}

const engine::SpritePtr& ShineSprite() {
    static const engine::SpritePtr sprite =
        MakeSprite("TubeShine", kShineWidth, BoardLayout::kTubeHeight * 0.6f,
                   {.kind = engine::ShapeKind::RoundedRect,
                    .fill = kShineColor,
                    .cornerRadius = kShineWidth / 2});
    return sprite;
}

// The overhang is added to the glass's width, as the rim's is: 14 against 6 puts the cap 8 past
// the rim on each side.
const engine::SpritePtr& CapSprite() {
    static const engine::SpritePtr sprite =
        MakeSprite("TubeCap", BoardLayout::kTubeWidth + 2 * kCapOverhang, kCapHeight,
                   {.kind = engine::ShapeKind::RoundedRect,
                    .fill = kCapColor,
                    .border = kCapEdge,
                    .borderWidth = 4.0f,
                    .cornerRadius = kCapHeight / 2});
    return sprite;
}

// Clear inside, so the glass and the balls are not covered. The radius grows by the margin, 60 +
// 14 = 74, which keeps the corners concentric with the glass's and the gap even all round.
const engine::SpritePtr& GlowSprite() {
    static const engine::SpritePtr sprite =
        MakeSprite("TubeGlow", BoardLayout::kTubeWidth + 2 * kGlowMargin,
                   BoardLayout::kTubeHeight + 2 * kGlowMargin,
                   {.kind = engine::ShapeKind::RoundedRect,
                    .fill = engine::Color::Clear(),
                    .border = kGlowColor,
                    .borderWidth = kGlowBorder,
                    .cornerRadius = kCornerRadius + kGlowMargin});
    return sprite;
}

// Gives the object the sprite's own size, so the picture is not stretched. The sprite must not be
// null, as its size is read at once.
engine::Image* AddPicture(engine::SceneObject& object, const engine::SpritePtr& sprite,
                          bool catchesPointer) {
    engine::RectTransform(&object).SetSizeDelta(sprite->size());
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(catchesPointer);
    return image;
}

}  // namespace

void TubeTemplate::Build(engine::SceneObject& root) {
    engine::Engine& engine = *root.engine();
    // Only the glass catches the pointer; the child pictures pass false so that they do not take
    // it from the root, where the drag and drop components sit.
    AddPicture(root, GlassSprite(), true);
    auto* tube = root.AddComponent<TubeController>();

    engine::SceneObject* shine = engine.CreateObject("Shine", &root);
    AddPicture(*shine, ShineSprite(), false);
    // The inset places the stripe's centre: 22 from the left edge with a width of 14, it covers 15
    // to 29.
    shine->SetLocalPosition({-BoardLayout::kTubeWidth / 2 + kShineInset, 30.0f, 0.0f});

    engine::SceneObject* rim = engine.CreateObject("Rim", &root);
    AddPicture(*rim, RimSprite(), false);
    // Half the rim's height down from the top edge, so the tops of rim and glass are level.
    rim->SetLocalPosition({0.0f, BoardLayout::kTubeHeight / 2 - kRimHeight / 2, 0.0f});

    engine::SceneObject* glow = engine.CreateObject("Glow", &root);
    AddPicture(*glow, GlowSprite(), false);
    glow->SetActive(false);
    tube->glowEffect = glow;

    engine::SceneObject* cap = engine.CreateObject("Cap", &root);
    AddPicture(*cap, CapSprite(), false);
    // Centred on the glass's top edge: 20 of its 40 stand above the mouth and 20 reach down over
    // the rim's 26.
    cap->SetLocalPosition({0.0f, BoardLayout::kTubeHeight / 2, 0.0f});  // over the rim
    cap->SetActive(false);
    tube->capEffect = cap;

    // The list index is the slot's place from the bottom: slot 0 sits at kBottomSlotOffset, slot 2
    // two pitches higher. Creating them in another order would break that match.
    for (int i = 0; i < kTubeCapacity; ++i) {
        engine::SceneObject* slot = engine.CreateObject("Slot_" + std::to_string(i), &root);
        engine::RectTransform(slot).SetSizeDelta({BoardLayout::kBallSize, BoardLayout::kBallSize});
        slot->SetLocalPosition(
            {0.0f, BoardLayout::kBottomSlotOffset + BoardLayout::kSlotPitch * i, 0.0f});
        tube->tubeSlotList.push_back(slot->AddComponent<TubeSlotController>());
    }

    root.AddComponent<DragController>();
    root.AddComponent<DropController>();
}

}  // namespace tumblix
