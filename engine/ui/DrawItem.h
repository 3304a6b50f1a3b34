#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class SceneObject;
class Graphic;
class Sprite;

/// What a draw item shows.
enum class DrawKind {
    Image,  ///< a sprite (or a plain rectangle when `sprite` is null)
    Text,   ///< a string in the UI font
};

/// One thing to draw, in world units (reference pixels, origin at the centre, y up). Pointers
/// and the text view point into the scene and stay valid until the scene changes (use the list
/// in the frame it was made). The backend maps world to screen with Camera::MainViewport().
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const SceneObject* object = nullptr;  ///< the object the element sits on
    const Graphic* graphic = nullptr;     ///< the Image or Text component
    Vec2 center{};                        ///< world centre of the rectangle
    Vec2 size{};                          ///< world width and height (scale included, >= 0)
    float rotation = 0.0f;                ///< degrees, counter-clockwise, about the centre
    Color color = Color::White();         ///< colour to draw with (button tint included)
    bool raycastTarget = false;           ///< true when the pointer hits it

    // Image
    const Sprite* sprite = nullptr;  ///< the sprite; null draws a plain rectangle
    float fillAmount = 1.0f;         ///< part shown from the bottom up, 0..1
    bool preserveAspect = false;     ///< fit the sprite's aspect inside the rectangle

    // Text
    std::string_view text;  ///< UTF-8 text; `\n` breaks lines
    float fontSize = 0.0f;  ///< line height in world units (scale included)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;          ///< break long lines at spaces to fit the width
    bool bold = false;         ///< bold face
    bool shrinkToFit = false;  ///< a smaller font when the text overflows its rectangle

    int sortingOrder = 0;  ///< the canvas order the item was drawn with

    /// True when the world point lies on the item's (rotated) rectangle.
    bool Contains(Vec2 world) const;
};

}  // namespace engine
