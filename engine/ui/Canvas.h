#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A UI canvas: the root of drawn UI. A canvas on a root object covers the window: the 1080 x
/// 1920 reference canvas grown along the window's longer side (Viewport::CanvasSize), centred
/// on the origin. Its rectangle is set when the component is added and follows a change of the
/// window size, so UI anchored to an edge stays at that edge. Canvases draw in order of
/// `sortingOrder` (equal orders in scene order); a canvas nested in another draws with its parent
/// unless `overrideSorting` is on. The first canvas found is the default parent for new UI.
class Canvas : public Component {
  public:
    Canvas();

    /// The default parent for UI: the first canvas in the loaded scenes (active objects), or
    /// nullptr.
    static Canvas* Default();

    /// Draw order among canvases, lower first; default 0.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// For a nested canvas: draw by its own sortingOrder instead of with its parent; default
    /// false. Root canvases always sort by their own order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    /// The outermost canvas above this one (itself for a root canvas).
    Canvas* rootCanvas();

    void OnUpdate() override;

  private:
    /// Sizes a root canvas to the current window.
    void FitWindow();

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 fitted_{0.0f, 0.0f};  ///< canvas size last set by FitWindow
};

}  // namespace engine
