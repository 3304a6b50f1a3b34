#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Base of the drawn UI elements (Image, Text): a colour with alpha, whether it catches the
/// pointer, and a tint that a Button multiplies in while it is pressed or not interactable.
/// Adding one gives its object a UI rectangle. Drawn in tree order under a Canvas.
class Graphic : public Component {
  public:
    Graphic();

    /// The colour (alpha included); default opaque white.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Alpha of the colour, 0..1.
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    /// True when the pointer hits this element (event system raycasts).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    /// The tint multiplied into the colour when drawn; default white (no change). Set by Button.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    /// The colour as drawn: colour times tint, channel by channel.
    Color DrawColor() const;

  protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

}  // namespace engine
