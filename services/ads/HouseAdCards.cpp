#include "services/ads/HouseAdCards.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace services::ads {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// House colours: a warm strip that reads as "not the game", cards on a dimmed window.
constexpr Color kBannerColor{0.99f, 0.78f, 0.24f, 1.0f};
constexpr Color kInk{0.12f, 0.10f, 0.16f, 1.0f};
constexpr Color kBackdrop{0.03f, 0.04f, 0.08f, 0.92f};
constexpr Color kCardColor{0.98f, 0.96f, 0.91f, 1.0f};
constexpr Color kAccent{0.36f, 0.27f, 0.78f, 1.0f};
constexpr Vec2 kCardSize{860.0f, 1120.0f};
constexpr float kButtonSize = 120.0f;
// The smallest side of a button and the smallest label a window of any size shows, points.
constexpr float kMinButtonPoints = 46.0f;
constexpr float kMinLabelPoints = 11.5f;
// The "Ad" badge is as wide as its longest translation ("Advertentie") needs at the smallest
// label, points; its text shrinks to fit within that.
constexpr float kBadgePoints = 80.0f;
constexpr float kBadgeInset = 20.0f;  // from the strip's or card's left edge, reference pixels

float ButtonSide(float designed) {
    return engine::UiKit::AtLeastPoints(designed, kMinButtonPoints);
}

SceneObject* MakeRoot(engine::Engine& engine, const char* name, int sortingOrder) {
    SceneObject* root = engine.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // The card goes away with its ad: the game's UI must never be placed in it.
    canvas->SetDefaultParent(false);
    engine.MarkPersistent(root);
    return root;
}

using engine::UiKit;

engine::Text* Label(engine::Engine& engine, const char* name, SceneObject* parent, Vec2 anchor,
                    Vec2 size, Vec2 offset, std::string text, int fontSize, bool bold = false) {
    return UiKit::AddLabel(
        UiKit::Placed(engine, name, parent, anchor, size, offset), std::move(text),
        static_cast<int>(
            std::ceil(UiKit::AtLeastPoints(static_cast<float>(fontSize), kMinLabelPoints))),
        kInk, bold);
}

// The backdrop reaches this far past each edge of the canvas, reference pixels, so that it
// dims the whole window, the bars beside a letterboxed canvas included (the widest window
// this covers is about nine canvases wide).
constexpr float kBackdropOverhang = 8000.0f;

engine::Image* Backdrop(engine::Engine& engine, SceneObject* root) {
    SceneObject* backdrop = UiKit::Stretched(engine, "Backdrop", root);
    engine::RectTransform(backdrop).SetSizeDelta({2 * kBackdropOverhang, 2 * kBackdropOverhang});
    auto* image = backdrop->AddComponent<engine::Image>();
    image->SetColor(kBackdrop);  // catches every press, so the game under it gets none
    return image;
}

SceneObject* Card(engine::Engine& engine, SceneObject* root) {
    SceneObject* card = UiKit::Placed(engine, "Card", root, {0.5f, 0.5f}, kCardSize, {0.0f, 0.0f});
    UiKit::AddRoundedShape(card, "HouseAdCard", kCardSize, kCardColor, 56.0f);
    const float badge = UiKit::AtLeastPoints(140.0f, kBadgePoints);
    Label(engine, "AdBadge", card, {0.0f, 1.0f}, {badge, 70.0f}, {40.0f + badge * 0.5f, -70.0f},
          "Ad", 40, true)
        ->SetShrinkToFit(true);
    return card;
}

engine::Button* RoundButton(engine::Engine& engine, const char* name, SceneObject* parent,
                            Vec2 anchor, Vec2 size, Vec2 offset, const char* caption,
                            std::function<void()> onClick) {
    SceneObject* object = UiKit::Placed(engine, name, parent, anchor, size, offset);
    UiKit::AddRoundedShape(object, std::string(name) + "Shape", size, kAccent, size.y * 0.5f);
    auto* button = object->AddComponent<engine::Button>();
    if (onClick) button->onClick().AddListener(std::move(onClick));
    engine::Text* text =
        Label(engine, "Caption", object, {0.5f, 0.5f}, size, {0.0f, 0.0f}, caption, 52, true);
    text->SetColor(Color::White());
    return button;
}

// Vertical anchor of a banner at `position`: 1 top, 0 bottom, 0.5 centre.
float BannerAnchorY(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            return 1.0f;
        case AdPosition::Center:
            return 0.5f;
        // The three bottom positions end here, as does a value outside the enum.
        default:
            return 0.0f;
    }
}

}  // namespace

SceneObject* HouseAdCards::BuildBanner(engine::Engine& engine, AdPosition position) {
    SceneObject* root = MakeRoot(engine, kBannerName, kBannerSortingOrder);
    const float y = BannerAnchorY(position);
    SceneObject* strip = engine.CreateObject("Strip", root);
    engine::RectTransform rect(strip);
    rect.SetAnchors({0.0f, y}, {1.0f, y});
    rect.SetPivot({0.5f, y});
    rect.SetSizeDelta({0.0f, kSmartBannerHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    strip->AddComponent<engine::Image>()->SetColor(kBannerColor);
    const float badge = UiKit::AtLeastPoints(100.0f, kBadgePoints);
    Label(engine, "AdBadge", strip, {0.0f, 0.5f}, {badge, 60.0f},
          {kBadgeInset + badge * 0.5f, 0.0f}, "Ad", 34, true)
        ->SetShrinkToFit(true);
    engine::Text* message =
        Label(engine, "Message", strip, {0.5f, 0.5f}, {860.0f, kSmartBannerHeight}, {40.0f, 0.0f},
              "Tumblix - new puzzles every week", 44, true);
    message->SetShrinkToFit(true);
    // Across the whole strip beside the badge, however wide the window.
    engine::RectTransform messageRect(message->gameObject());
    messageRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    messageRect.SetOffsetMin({2.0f * kBadgeInset + badge, 0.0f});
    messageRect.SetOffsetMax({-60.0f, 0.0f});
    return root;
}

SceneObject* HouseAdCards::BuildInterstitial(engine::Engine& engine,
                                             std::function<void()> onClose) {
    SceneObject* root = MakeRoot(engine, kInterstitialName, kFullScreenSortingOrder);
    Backdrop(engine, root);
    SceneObject* card = Card(engine, root);
    // The title below the close button, however large the window needs that button.
    const float titleY = std::min(-260.0f, -(30.0f + ButtonSide(kButtonSize) + 90.0f));
    Label(engine, "Title", card, {0.5f, 1.0f}, {760.0f, 140.0f}, {0.0f, titleY}, "Tumblix", 112,
          true);
    Label(engine, "Body", card, {0.5f, 0.5f}, {720.0f, 420.0f}, {0.0f, -40.0f},
          "Sort the balls.\nBeat the move target.\nCollect three stars.", 54);
    // Two lines of the smallest label in any window.
    Label(engine, "Footer", card, {0.5f, 0.0f}, {720.0f, UiKit::AtLeastPoints(90.0f, 32.0f)},
          {0.0f, 120.0f}, "A message from the makers of this game", 34)
        ->SetShrinkToFit(true);
    const float close = ButtonSide(kButtonSize);
    RoundButton(engine, kCloseButtonName, card, {1.0f, 1.0f}, {close, close},
                {-30.0f - close * 0.5f, -30.0f - close * 0.5f}, "X", std::move(onClose));
    return root;
}

SceneObject* HouseAdCards::BuildRewarded(engine::Engine& engine, std::function<void()> onSkip,
                                         engine::Text** countdown) {
    SceneObject* root = MakeRoot(engine, kRewardedName, kFullScreenSortingOrder);
    Backdrop(engine, root);
    SceneObject* card = Card(engine, root);
    Label(engine, "Title", card, {0.5f, 1.0f}, {760.0f, 140.0f}, {0.0f, -260.0f}, "Rewarded video",
          72, true);
    Label(engine, "Body", card, {0.5f, 0.5f}, {720.0f, 300.0f}, {0.0f, 80.0f},
          "Watch to the end\nto earn your reward.", 54);
    engine::Text* counter = Label(engine, kCountdownName, card, {0.5f, 0.5f}, {720.0f, 140.0f},
                                  {0.0f, -180.0f}, "", 72, true);
    counter->SetColor(kAccent);
    if (countdown) *countdown = counter;
    // As wide as the longest translation of "Skip" ("Überspringen") needs at the smallest label.
    RoundButton(engine, kSkipButtonName, card, {0.5f, 0.0f},
                {UiKit::AtLeastPoints(320.0f, 100.0f), ButtonSide(kButtonSize)}, {0.0f, 150.0f},
                "Skip", std::move(onSkip));
    return root;
}

}  // namespace services::ads
