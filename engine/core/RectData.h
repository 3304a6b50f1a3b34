#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The rectangle of a UI object, as plain data. Coordinates are reference pixels; anchors and
/// pivot are fractions of the parent's (anchors) or own (pivot) rectangle, 0..1, origin
/// bottom-left. The layout code in engine/ui keeps these fields consistent with each other and
/// with the object's local position; the core only stores them.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};   ///< lower-left anchor, fraction of the parent; default centre
    Vec2 anchorMax{0.5f, 0.5f};   ///< upper-right anchor, fraction of the parent; default centre
    Vec2 pivot{0.5f, 0.5f};       ///< pivot, fraction of the own rectangle; default centre
    Vec2 anchoredPosition{0, 0};  ///< pivot offset from the anchor reference point, px; default 0
    Vec2 sizeDelta{100.0f, 100.0f};  ///< size minus the anchors' span, px; default 100 x 100
    Vec2 offsetMin{-50.0f, -50.0f};  ///< lower-left corner offset from anchorMin, px
    Vec2 offsetMax{50.0f, 50.0f};    ///< upper-right corner offset from anchorMax, px
};

}  // namespace engine
