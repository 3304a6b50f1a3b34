/*
 * Gives the owning object a UI rectangle on construction and combines colour with tint on request.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"

namespace engine {

Graphic::Graphic() {
    if (gameObject()) gameObject()->EnsureRect();
}

Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace engine
