/*
 * Builds the scene objects and components that pop-up templates are assembled from. A builder
 * calls AddFrame first, then hangs its texts, shapes, emoji and buttons under the window it
 * returns. Sprites are made from a name, a pixel size and shape parameters or a glyph, so the name
 * has to tell different pictures apart. Text sizes and button heights pass through the current
 * ScreenLayout, while positions and widths stay as designed. Localized texts start in English and
 * are then tied to their translation key.
 */
#include "content/PopUpKit.h"

#include <string>
#include <utility>

#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/ScreenLayout.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopUpBase.h"

namespace tumblix {

// Dereferences `popUp` and the root's engine without a check, so both must exist before the call.
// It fills in the two fields of the pop-up that refer to the frame, transparentBG and
// effectTarget.
engine::SceneObject* PopUpKit::AddFrame(engine::SceneObject& root, PopUpBase* popUp,
                                        engine::Vec2 windowSize, const std::string& windowSprite) {
    engine::Engine& engine = *root.engine();
    engine::RectTransform rect(&root);
    // Anchors at the parent's opposite corners with zero offsets make the root follow the parent's
    // size, whatever the window's proportions.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});

    engine::SceneObject* dim = UiParts::Stretched(engine, "Dim", &root);
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetColor(Palette::kDim);
    dimImage->SetRaycastTarget(true);
    popUp->transparentBG = dimImage;

    engine::SceneObject* window =
        UiParts::Placed(engine, "Window", &root, {0.5f, 0.5f}, windowSize, {});
    // The default name carries the size, so windows of different whole-number sizes get different
    // names: 900 x 1100 gives "PopUpWindow900x1100". Fractions are cut off.
    const std::string sprite =
        !windowSprite.empty() ? windowSprite
                              : "PopUpWindow" + std::to_string(static_cast<int>(windowSize.x)) +
                                    "x" + std::to_string(static_cast<int>(windowSize.y));
    // AddShape switches the raycast target off, so it has to be switched on again afterwards for
    // the window to take the pointer itself.
    AddShape(window, sprite, windowSize,
             engine::ShapeParams{.kind = engine::ShapeKind::RoundedRect,
                                 .border = Palette::kWindowBorder,
                                 .borderWidth = kWindowBorderWidth,
                                 .cornerRadius = kWindowCornerRadius},
             Palette::kWindow)
        ->SetRaycastTarget(true);
    popUp->effectTarget = window;
    return window;
}

engine::Image* PopUpKit::AddShape(engine::SceneObject* object, const std::string& sprite,
                                  engine::Vec2 size, engine::ShapeParams params,
                                  engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    // The sprite is made in whole pixels, with any fraction of `size` dropped; the object's own
    // rect is not changed here.
    image->SetSprite(
        engine::Sprite::Shape(sprite, static_cast<int>(size.x), static_cast<int>(size.y), params));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::ShapeParams PopUpKit::StarShape() {
    return engine::ShapeParams{.kind = engine::ShapeKind::Star, .points = 5, .innerRatio = 0.48f};
}

engine::Image* PopUpKit::AddStar(engine::SceneObject* object, const std::string& sprite,
                                 engine::Vec2 size, engine::Color color) {
    return AddShape(object, sprite, size, StarShape(), color);
}

engine::Image* PopUpKit::AddEmoji(engine::Engine& engine, engine::SceneObject* parent,
                                  const std::string& name, const char* glyph, float size,
                                  engine::Vec2 offset) {
    engine::SceneObject* object =
        UiParts::Placed(engine, name, parent, {0.5f, 0.5f}, {size, size}, offset);
    auto* image = object->AddComponent<engine::Image>();
    // The size is part of the sprite's name, so one `name` used at two sizes gives two sprites:
    // "Cup" at 96 becomes "CupEmoji96".
    image->SetSprite(engine::Sprite::Emoji(name + "Emoji" + std::to_string(static_cast<int>(size)),
                                           glyph, static_cast<int>(size)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* PopUpKit::AddText(engine::Engine& engine, engine::SceneObject* parent,
                                const std::string& name, const std::string& text, int fontSize,
                                engine::Color color, engine::Vec2 size, engine::Vec2 offset,
                                bool bold) {
    // Only the font may grow on a small window; the box keeps `size`, so it needs room for larger
    // text.
    return UiParts::AddLabel(UiParts::Placed(engine, name, parent, {0.5f, 0.5f}, size, offset),
                             text, ScreenLayout::Current().Font(fontSize), color, bold);
}

engine::Text* PopUpKit::AddText(engine::Engine& engine, engine::SceneObject* parent,
                                const std::string& name, const Localized& text, int fontSize,
                                engine::Color color, engine::Vec2 size, engine::Vec2 offset,
                                bool bold) {
    engine::Text* label =
        AddText(engine, parent, name, text.english, fontSize, color, size, offset, bold);
    // Comes after the label exists with its English text, which stays visible until a translation
    // is written over it.
    LocalizedLabels::Localize(label, text.key);
    return label;
}

engine::Button* PopUpKit::AddButton(engine::Engine& engine, const std::string& name,
                                    engine::SceneObject* parent, engine::Vec2 size,
                                    engine::Vec2 offset, const Localized& caption, const char* icon,
                                    engine::Color color, std::function<void()> onClick) {
    const ScreenLayout layout = ScreenLayout::Current();
    // Only the height is raised to the minimum tap size; neighbours placed by fixed offsets must
    // allow for a taller button. A null `icon` becomes an empty string, and `onClick` is moved
    // away here.
    engine::Button* button =
        UiParts::AddButton(engine, name, parent, {0.5f, 0.5f}, {size.x, layout.Control(size.y)},
                           offset, caption.english, icon ? icon : "", color, std::move(onClick),
                           layout.Font(UiParts::kButtonCaptionSize));
    // The caption is looked up by its child name, which must match the one UiParts::AddButton
    // gives it.
    LocalizedLabels::LocalizeChild(button->gameObject(), "Caption", caption.key);
    return button;
}

}  // namespace tumblix
