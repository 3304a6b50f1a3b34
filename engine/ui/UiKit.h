#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Image;
class SceneObject;
class Text;

/// The small builders every screen made in code uses: the placements of UiPlacement, plus a
/// label and a rounded shape on an object, in reference pixels of the canvas. The game's
/// content and the services' own screens build on them.
class UiKit : public UiPlacement {
  public:
    /// A text on `object` that lets the pointer through (wrapping, as every Text starts).
    static Text* AddLabel(SceneObject* object, std::string text, int fontSize, Color color,
                          bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter);
    /// A rounded rectangle of `size` (`cornerRadius` in pixels) in `color` on `object`, drawn
    /// from the shape sprite `spriteName`; it takes the pointer, as every Image starts.
    static Image* AddRoundedShape(SceneObject* object, const std::string& spriteName, Vec2 size,
                                  Color color, float cornerRadius);
};

}  // namespace engine
