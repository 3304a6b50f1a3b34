#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A UI picture: draws its sprite (or a plain rectangle of its colour when it has none) over
/// its rectangle, tinted by its colour.
class Image : public Graphic {
  public:
    /// The sprite shown; may be null.
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    /// Part of the picture shown, 0..1, filling from the bottom up; default 1 (all). Values
    /// outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// Keeps the sprite's aspect inside the rectangle (letterboxed) when true; default false.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    /// Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

  private:
    SpritePtr sprite_;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
