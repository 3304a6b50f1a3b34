/*
 * Keeps a parentless canvas as large as the window's canvas area, and finds the outermost canvas
 * or the one for new UI. The constructor sets anchors and first size; updates repeat only the
 * sizing.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Viewport.h"

namespace engine {

namespace {

Vec2 WindowCanvasSize() {
    Viewport v;
    v.windowWidth = static_cast<float>(Screen::width());
    v.windowHeight = static_cast<float>(Screen::height());
    return v.CanvasSize();
}

}  // namespace

Canvas::Canvas() {
    SceneObject* o = gameObject();
    if (!o) return;
    if (!o->parent()) {
        RectTransform rt(o);
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition({0.0f, 0.0f});
        FitWindow();
    }
}

void Canvas::FitWindow() {
    const Vec2 size = WindowCanvasSize();
    // The remembered size starts at zero, so the first nonzero size gets written; while the window
    // stays unchanged, later updates stop here.
    if (size == fitted_) return;
    fitted_ = size;
    RectTransform(gameObject()).SetSizeDelta(size);
}

void Canvas::OnUpdate() {
    if (!gameObject()->parent()) FitWindow();
}

Canvas* Canvas::Default() {
    Canvas* first = FindObjectOfType<Canvas>();
    // Settles an empty scene or a qualifying first canvas without the full search.
    if (first == nullptr || first->defaultParent_) return first;
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
        if (canvas->defaultParent_) return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const SceneObject* p = gameObject()->parent();
    return !p || p->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent()) {
        // No early exit: later hits sit higher up, so the last one is outermost.
        if (Canvas* c = p->GetComponent<Canvas>()) top = c;
    }
    return top;
}

}  // namespace engine
