#include "services/social/SocialLoginScreen.h"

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

namespace services::social {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The network's own blue and white, so the screen reads as "not the game".
constexpr Color kBackdrop{0.02f, 0.03f, 0.07f, 0.88f};
constexpr Color kCardColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBrand{0.23f, 0.35f, 0.60f, 1.0f};
constexpr Color kInk{0.11f, 0.12f, 0.15f, 1.0f};
constexpr Color kMuted{0.42f, 0.44f, 0.50f, 1.0f};
constexpr Color kCancelColor{0.89f, 0.90f, 0.92f, 1.0f};
constexpr Vec2 kCardSize{880.0f, 900.0f};
constexpr Vec2 kButtonSize{720.0f, 130.0f};

using engine::UiKit;

void AddButton(engine::Engine& engine, const char* name, SceneObject* card, float y,
               const std::string& caption, Color color, Color ink, std::function<void()> onClick) {
    SceneObject* object = UiKit::Placed(engine, name, card, {0.5f, 0.0f}, kButtonSize, {0.0f, y});
    UiKit::AddRoundedShape(object, std::string(name) + "Shape", kButtonSize, color, 24.0f);
    auto* button = object->AddComponent<engine::Button>();
    if (onClick) button->onClick().AddListener(std::move(onClick));
    UiKit::AddLabel(
        UiKit::Placed(engine, "Caption", object, {0.5f, 0.5f}, kButtonSize, {0.0f, 0.0f}), caption,
        50, ink, true);
}

}  // namespace

SceneObject* SocialLoginScreen::Build(engine::Engine& engine, const std::string& playerName,
                                      std::function<void()> onAccept,
                                      std::function<void()> onCancel,
                                      const LoginScreenTexts& texts) {
    SceneObject* root = engine.CreateObject(kRootName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetDefaultParent(false);  // closed with the log-in: no game UI may land in it
    engine.MarkPersistent(root);

    SceneObject* backdrop = UiKit::Stretched(engine, "Backdrop", root);
    backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);  // takes every press

    SceneObject* card = UiKit::Placed(engine, "Card", root, {0.5f, 0.5f}, kCardSize, {0.0f, 0.0f});
    UiKit::AddRoundedShape(card, "SocialLoginCard", kCardSize, kCardColor, 40.0f);
    SceneObject* header =
        UiKit::Placed(engine, "Header", card, {0.5f, 1.0f}, {kCardSize.x, 170.0f}, {0.0f, -85.0f});
    UiKit::AddRoundedShape(header, "SocialLoginHeader", {kCardSize.x, 170.0f}, kBrand, 40.0f);
    UiKit::AddLabel(
        UiKit::Placed(engine, "Brand", header, {0.5f, 0.5f}, {kCardSize.x, 170.0f}, {0.0f, 0.0f}),
        "facebook", 72, Color::White(), true);

    std::string question = playerName.empty() ? texts.question : texts.continueAs;
    if (const std::size_t at = question.find("[[name]]"); at != std::string::npos)
        question.replace(at, std::string("[[name]]").size(), playerName);
    UiKit::AddLabel(
        UiKit::Placed(engine, "Question", card, {0.5f, 1.0f}, {760.0f, 160.0f}, {0.0f, -290.0f}),
        question, 54, kInk, true);
    UiKit::AddLabel(
        UiKit::Placed(engine, "Permissions", card, {0.5f, 1.0f}, {760.0f, 150.0f}, {0.0f, -430.0f}),
        texts.permissions, 40, kMuted, false);

    AddButton(engine, kAcceptButtonName, card, 270.0f, texts.accept, kBrand, Color::White(),
              std::move(onAccept));
    AddButton(engine, kCancelButtonName, card, 110.0f, texts.cancel, kCancelColor, kInk,
              std::move(onCancel));
    return root;
}

}  // namespace services::social
