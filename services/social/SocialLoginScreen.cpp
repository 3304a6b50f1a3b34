/*
 * Builds the log-in card out of UI objects and wires its two buttons to the caller's functions.
 * Build() lays out the canvas, backdrop, card and texts, and for a first log-in adds a NameField
 * that collects typed text from the keyboard. The accept button reads that field when clicked.
 * Nothing here closes the screen: the caller destroys the returned root, and the field's
 * OnDestroy() then takes its keyboard listeners away.
 */
#include "services/social/SocialLoginScreen.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"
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
// A first log-in's card is taller by the name field.
constexpr Vec2 kNameCardSize{880.0f, 1040.0f};
constexpr Vec2 kButtonSize{720.0f, 130.0f};

using engine::UiKit;

constexpr Color kFieldColor{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Vec2 kFieldSize{720.0f, 120.0f};

// The name field: holds the keyboard while it lives, so that typing a name presses no game key.
class NameField final : public engine::Component {
  public:
    std::string name;
    // Null until Build() sets it; until then Show() does nothing.
    engine::Text* label = nullptr;

    // The "|" is a cursor drawn in the label only. It is never part of `name`, so the accept
    // handler does not receive it.
    void Show() {
        if (label) label->SetText(name + "|");
    }

  protected:
    // Listens in two ways: key names for Backspace, and text for what is typed. Capture() needs
    // the id that Add() returns, so it comes after it.
    void OnCreate() override {
        engine::Keyboard& keys = engine::Keyboard::Of(*engine());
        keyListener_ = keys.Add([this](const std::string& key) {
            if (key == "Backspace" && !name.empty()) {
                // Takes off one whole UTF-8 character.
                std::size_t at = name.size() - 1;
                while (at > 0 && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) --at;
                // For "Zoë", bytes 5A 6F C3 AB, `at` starts on AB, a continuation byte, steps back
                // to C3 and stops; erasing from 2 leaves "Zo".
                name.erase(at);
                Show();
            }
        });
        keys.Capture(keyListener_);
        textListener_ = keys.AddText([this](const std::string& text) {
            for (const char c : text) {
                // One control character drops the whole piece of text, not just itself. The cast
                // matters where char is signed: bytes of non-ASCII letters would be negative there
                // and be refused too.
                if (static_cast<unsigned char>(c) < 0x20) return;  // no control characters
            }
            // The limit counts bytes, and a piece that does not fit is refused whole. With 23
            // bytes held, a two-byte "é" is dropped rather than split.
            if (name.size() + text.size() > SocialLoginScreen::kMaxNameLength) return;
            name += text;
            Show();
        });
    }
    // Both listeners capture this object, so they must be gone before it is.
    void OnDestroy() override {
        engine::Keyboard& keys = engine::Keyboard::Of(*engine());
        keys.Remove(keyListener_);
        keys.Remove(textListener_);
    }

  private:
    int keyListener_ = 0;
    int textListener_ = 0;
};

// `y` counts up from the card's bottom edge, so the buttons keep their place on the taller card.
// At 270 and 110 with a height of 130 they span 205 to 335 and 45 to 175, which leaves 30 between
// them.
void AddButton(engine::Engine& engine, const char* name, SceneObject* card, float y,
               const std::string& caption, Color color, Color ink, std::function<void()> onClick) {
    SceneObject* object = UiKit::Placed(engine, name, card, {0.5f, 0.0f}, kButtonSize, {0.0f, y});
    UiKit::AddRoundedShape(object, std::string(name) + "Shape", kButtonSize, color, 24.0f);
    auto* button = object->AddComponent<engine::Button>();
    // Without a handler the button is still drawn, but gets no listener.
    if (onClick) button->onClick().AddListener(std::move(onClick));
    UiKit::AddLabel(
        UiKit::Placed(engine, "Caption", object, {0.5f, 0.5f}, kButtonSize, {0.0f, 0.0f}), caption,
        50, ink, true);
}

}  // namespace

SceneObject* SocialLoginScreen::Build(engine::Engine& engine, const std::string& playerName,
                                      bool askName,
                                      std::function<void(const std::string& name)> onAccept,
                                      std::function<void()> onCancel,
                                      const LoginScreenTexts& texts) {
    SceneObject* root = engine.CreateObject(kRootName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetDefaultParent(false);  // closed with the log-in: no game UI may land in it
    engine.MarkPersistent(root);

    SceneObject* backdrop = UiKit::Stretched(engine, "Backdrop", root);
    backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);  // takes every press

    const Vec2 cardSize = askName ? kNameCardSize : kCardSize;
    SceneObject* card = UiKit::Placed(engine, "Card", root, {0.5f, 0.5f}, cardSize, {0.0f, 0.0f});
    UiKit::AddRoundedShape(card, askName ? "SocialLoginNameCard" : "SocialLoginCard", cardSize,
                           kCardColor, 40.0f);
    SceneObject* header =
        UiKit::Placed(engine, "Header", card, {0.5f, 1.0f}, {kCardSize.x, 170.0f}, {0.0f, -85.0f});
    UiKit::AddRoundedShape(header, "SocialLoginHeader", {kCardSize.x, 170.0f}, kBrand, 40.0f);
    UiKit::AddLabel(
        UiKit::Placed(engine, "Brand", header, {0.5f, 0.5f}, {kCardSize.x, 170.0f}, {0.0f, 0.0f}),
        "facebook", 72, Color::White(), true);

    std::string question =
        askName ? texts.askName : (playerName.empty() ? texts.question : texts.continueAs);
    // Only the first mark is replaced, and a translation without one is shown as it is. "Continue
    // as [[name]]?" has it at 12, so "Alex" gives "Continue as Alex?".
    if (const std::size_t at = question.find("[[name]]"); at != std::string::npos)
        question.replace(at, std::string("[[name]]").size(), playerName);
    UiKit::AddLabel(
        UiKit::Placed(engine, "Question", card, {0.5f, 1.0f}, {760.0f, 160.0f}, {0.0f, -290.0f}),
        question, 54, kInk, true);
    // The field sits where the permissions line is; the line moves below it.
    NameField* field = nullptr;
    if (askName) {
        SceneObject* box =
            UiKit::Placed(engine, kNameFieldName, card, {0.5f, 1.0f}, kFieldSize, {0.0f, -430.0f});
        UiKit::AddRoundedShape(box, "SocialLoginField", kFieldSize, kFieldColor, 20.0f);
        field = box->AddComponent<NameField>();
        field->name = playerName.substr(0, kMaxNameLength);
        field->label = UiKit::AddLabel(
            UiKit::Placed(engine, "Text", box, {0.5f, 0.5f}, kFieldSize, {0.0f, 0.0f}), "", 50,
            kInk, true);
        // Needs both `name` and `label` set, as the label was made with an empty text.
        field->Show();
    }
    // The line moves down by 140, just as much as the name card is taller (1040 against 900), so
    // its distance to the buttons stays the same.
    UiKit::AddLabel(UiKit::Placed(engine, "Permissions", card, {0.5f, 1.0f}, {760.0f, 150.0f},
                                  {0.0f, askName ? -570.0f : -430.0f}),
                    texts.permissions, 40, kMuted, false);

    // The handler reads the field at the click, so it passes on the edited name and not the one
    // first offered. Without a name field the reference is made from null and an empty text is
    // passed.
    const engine::Ref<NameField> fieldRef(field);
    AddButton(engine, kAcceptButtonName, card, 270.0f, texts.accept, kBrand, Color::White(),
              [fieldRef, accept = std::move(onAccept)] {
                  if (accept) accept(fieldRef ? fieldRef->name : std::string());
              });
    AddButton(engine, kCancelButtonName, card, 110.0f, texts.cancel, kCancelColor, kInk,
              std::move(onCancel));
    return root;
}

}  // namespace services::social
