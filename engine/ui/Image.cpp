/*
 * Clamps the fill amount, and resizes the rectangle only when both a sprite and an owning object
 * exist.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite_ || !gameObject()) return;
    RectTransform(gameObject()).SetSizeWithCurrentAnchors(sprite_->size());
}

}  // namespace engine
