#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Viewport.h"

namespace engine {

Canvas::Canvas() {
    SceneObject* o = gameObject();
    if (!o) return;
    RectTransform rt(o);
    if (!o->parent()) {
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta({kReferenceWidth, kReferenceHeight});
        rt.SetAnchoredPosition({0.0f, 0.0f});
    }
}

Canvas* Canvas::Default() {
    return FindObjectOfType<Canvas>();
}

bool Canvas::isRootCanvas() const {
    const SceneObject* p = gameObject()->parent();
    return !p || p->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (Canvas* c = p->GetComponent<Canvas>()) top = c;
    }
    return top;
}

}  // namespace engine
