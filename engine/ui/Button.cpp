/*
 * Pointer and lifecycle events update the interactable, pressed and hovered flags, and Refresh
 * turns them into one tint on the target graphic. Clicks arrive separately through OnPointerClick
 * and reach the listeners through Press.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

Button::Button() {
    if (gameObject()) {
        gameObject()->EnsureRect();
        target_.Reset(gameObject()->GetComponent<Graphic>());
    }
    Refresh();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // A press held at this moment is dropped, so switching the button back on does not bring back
    // the pressed tint.
    if (!on) pressed_ = false;
    Refresh();
}

void Button::SetTargetGraphic(Graphic* g) {
    // Refresh reaches only the new graphic, so the old one would otherwise keep its last state
    // tint.
    if (Graphic* old = target_.get(); old && old != g) old->SetTint(Color::White());
    target_.Reset(g);
    Refresh();
}

void Button::SetColors(const ButtonColors& c) {
    colors_ = c;
    Refresh();
}

void Button::Press() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick_.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    hovered_ = true;
    Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Refresh();
}

void Button::OnEnable() {
    Refresh();
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    Refresh();
}

void Button::Refresh() {
    Graphic* g = target_.get();
    if (!g) return;
    // Disabled wins over the pointer flags. A press dragged off the button leaves pressed_ set but
    // hovered_ clear, which gives the normal tint.
    if (!interactable_) {
        g->SetTint(colors_.disabled);
    } else if (pressed_ && hovered_) {
        g->SetTint(colors_.pressed);
    } else if (hovered_) {
        g->SetTint(colors_.highlighted);
    } else {
        g->SetTint(colors_.normal);
    }
}

}  // namespace engine
