#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawItem.h"

namespace engine {

class Engine;

/// Walks the loaded scene and lists what to draw, back to front: canvases by sorting order
/// (equal orders in scene order), and inside a canvas in tree order (a parent before its
/// children, later siblings on top). Only active objects with enabled Image and Text components
/// under a canvas are listed. The renderer draws the list; the event system hits against it.
class DrawList {
  public:
    /// Fills `out` (cleared first; its capacity is reused) with the items of `engine`'s scene.
    static void Collect(const Engine& engine, std::vector<DrawItem>& out);
    /// Same, for the current engine (empty without one).
    static std::vector<DrawItem> Collect();
    /// The topmost raycast target of `items` containing the world point, or nullptr.
    static const DrawItem* HitTest(const std::vector<DrawItem>& items, Vec2 world);
};

}  // namespace engine
