#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A UI canvas: the root of drawn UI. A canvas on a root object covers the window: the 1080 x
/// 1920 reference canvas grown along the window's longer side (Viewport::CanvasSize), centred
/// on the origin. Its rectangle is set when the component is added and follows a change of the
/// window size, so UI anchored to an edge stays at that edge. Canvases draw in order of
/// `sortingOrder` (equal orders in scene order); a canvas nested in another draws with its parent
/// unless `overrideSorting` is on. The first canvas found that is a default parent (overlays of
/// their own, such as ad cards, are not) is the default parent for new UI.
class Canvas : public Component {
  public:
    Canvas();

    /// The default parent for UI: the first canvas in the loaded scenes (active objects) that is
    /// a default parent, or nullptr.
    static Canvas* Default();

    /// Whether Default() may give this canvas; default true. An overlay that goes away on its
    /// own (an ad's card or banner) switches it off, so UI made for the game never lands in it
    /// and goes away with it.
    bool isDefaultParent() const { return defaultParent_; }
    void SetDefaultParent(bool on) { defaultParent_ = on; }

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
    bool defaultParent_ = true;
    Vec2 fitted_{0.0f, 0.0f};  ///< canvas size last set by FitWindow
};

}  // namespace engine
