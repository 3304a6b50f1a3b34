/*
 * Builds the game's buttons and lays out the icon and caption in them. The icon's side follows
 * from the button's height, and the caption gets the width that remains. AddButton and
 * ResizeButton work out the same places separately, so a change to the layout must be made in
 * both. ResizeButton finds the parts by the child names AddButton gave them.
 */
#include "content/UiParts.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

namespace tumblix {

namespace {

// Button looks: the icon takes a square at the left, the caption the rest.
constexpr float kIconInset = 18.0f;
// The icon's side at most: a taller button keeps its icon at this size and centres it.
constexpr float kLargestIcon = 110.0f;
// Beside an icon the caption keeps clear of it and of the button's rounded right end.
constexpr float kIconGap = 10.0f;
constexpr float kCaptionEnd = 16.0f;

}  // namespace

// For a height of 100 the icon is 64, so the caption begins at 36 + 64 + 10 = 110. At 150 the
// limit of 110 holds and it begins at 156. The height must be over 36 for the icon's side to be
// positive.
float UiParts::CaptionLeft(float height) {
    return kIconInset * 2.0f + std::min(height - 2.0f * kIconInset, kLargestIcon) + kIconGap;
}

// A button of 460 by 150 leaves 460 - 156 - 16 = 288.
float UiParts::CaptionWidthBesideIcon(engine::Vec2 size) {
    return size.x - CaptionLeft(size.y) - kCaptionEnd;
}

void UiParts::AddClickSound(engine::Button* button) {
    if (button == nullptr) return;
    // The manager is looked up at each click, so a button may be built before it runs; without it
    // the click is silent.
    button->onClick().AddListener([] {
        if (AudioManager::IsManagerActive()) AudioManager::Instance()->PlayButtonClick();
    });
}

engine::Button* UiParts::AddButton(engine::Engine& engine, const std::string& name,
                                   engine::SceneObject* parent, engine::Vec2 anchor,
                                   engine::Vec2 size, engine::Vec2 offset,
                                   const std::string& caption, const std::string& icon,
                                   engine::Color color, std::function<void()> onClick,
                                   int captionSize) {
    engine::SceneObject* object = Placed(engine, name, parent, anchor, size, offset);
    AddRoundedShape(object, name + "Shape", size, color, size.y * 0.5f);
    auto* button = object->AddComponent<engine::Button>();
    AddClickSound(button);
    // An empty function is not added, which leaves a button with the click sound alone.
    if (onClick) button->onClick().AddListener(std::move(onClick));

    float captionLeft = 0.0f;
    if (!icon.empty()) {
        const float side = std::min(size.y - 2.0f * kIconInset, kLargestIcon);
        engine::SceneObject* iconObject = Placed(engine, "Icon", object, {0.0f, 0.5f}, {side, side},
                                                 {kIconInset * 2.0f + side * 0.5f, 0.0f});
        auto* image = iconObject->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Emoji(name + "Icon", icon, static_cast<int>(side)));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        captionLeft = CaptionLeft(size.y);
    }
    const float captionRight = icon.empty() ? 0.0f : kCaptionEnd;
    // The box is anchored at the button's centre, so it shifts by half the difference of its
    // margins: with 156 and 16 it moves 70 to the right.
    engine::SceneObject* captionObject = Placed(engine, "Caption", object, {0.5f, 0.5f},
                                                {size.x - captionLeft - captionRight, size.y},
                                                {(captionLeft - captionRight) * 0.5f, 0.0f});
    AddLabel(captionObject, caption, captionSize, engine::Color::White(), true)
        ->SetShrinkToFit(true);
    return button;
}

void UiParts::ResizeButton(engine::SceneObject* button, engine::Vec2 size) {
    if (!button) return;
    engine::RectTransform(button).SetSizeDelta(size);
    // Both margins stay 0 when there is no icon child, which centres the caption over the full
    // width.
    float captionLeft = 0.0f, captionRight = 0.0f;
    if (engine::SceneObject* icon = button->FindChild("Icon")) {
        const float side = std::min(size.y - 2.0f * kIconInset, kLargestIcon);
        engine::RectTransform rect(icon);
        rect.SetSizeDelta({side, side});
        rect.SetAnchoredPosition({kIconInset * 2.0f + side * 0.5f, 0.0f});
        captionLeft = CaptionLeft(size.y);
        captionRight = kCaptionEnd;
    }
    if (engine::SceneObject* caption = button->FindChild("Caption")) {
        engine::RectTransform rect(caption);
        rect.SetSizeDelta({size.x - captionLeft - captionRight, size.y});
        rect.SetAnchoredPosition({(captionLeft - captionRight) * 0.5f, 0.0f});
    }
}

}  // namespace tumblix
