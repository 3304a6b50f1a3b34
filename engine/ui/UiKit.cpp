/*
 * Adds a configured Text or Image component to an object the caller supplies and returns it for
 * further changes.
 */
#include "engine/ui/UiKit.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

Text* UiKit::AddLabel(SceneObject* object, std::string text, int fontSize, Color color, bool bold,
                      TextAnchor alignment) {
    auto* label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

Image* UiKit::AddRoundedShape(SceneObject* object, const std::string& spriteName, Vec2 size,
                              Color color, float cornerRadius) {
    auto* image = object->AddComponent<Image>();
    // The size sets only the sprite's pixels, not the object's rectangle. The casts drop
    // fractions, so 100.9 x 40 gives a 100 x 40 sprite. The fill stays white, so multiplying by
    // the image's colour gives exactly that colour.
    image->SetSprite(
        Sprite::Shape(spriteName, static_cast<int>(size.x), static_cast<int>(size.y),
                      ShapeParams{.kind = ShapeKind::RoundedRect, .cornerRadius = cornerRadius}));
    image->SetColor(color);
    return image;
}

}  // namespace engine
