#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/Viewport.h"

namespace engine::web {

/// Draws the ordered draw items of a scene with the page's Canvas 2D context, back to front:
/// shapes as canvas paths at the size they appear, emoji and text through the browser's own
/// fonts (so a phone shows its own emoji), pictures from the packed resources. The canvas has
/// the screen's device pixels, so everything is sharp on a high-density screen.
class CanvasRenderer {
  public:
    /// Clears to `background`, then draws `items` mapped through `viewport` onto a canvas of
    /// `heightPixels` rows.
    void Render(const std::vector<DrawItem>& items, const Viewport& viewport, Color background,
                float heightPixels);

  private:
    void DrawImage(const DrawItem& item, const Viewport& vp);
    void DrawText(const DrawItem& item, const Viewport& vp);

    float height_ = 0;
};

}  // namespace engine::web
