#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// The tints a button gives its graphic in each state (multiplied into the graphic's colour).
struct ButtonColors {
    Color normal = Color::White();                 ///< at rest; default white
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};  ///< pointer over it; default light grey
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};      ///< held down with the pointer over it
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};     ///< not interactable; half transparent
};

/// A clickable UI element. A click (press and release over the same button, without a drag)
/// calls every onClick listener while the button is interactable. The target graphic (by
/// default the Graphic on the same object when the button is added) is tinted for the pressed,
/// hovered and disabled states. The button needs a raycast target on its object or below it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    Button();

    /// True when clicks count; default true. Switching it updates the tint at once.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    /// The listeners called on a click; they stay until removed.
    UIEvent& onClick() { return onClick_; }

    /// The graphic that shows the state tint (may be none).
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);

    /// The state tints.
    const ButtonColors& colors() const { return colors_; }
    void SetColors(const ButtonColors& c);

    /// True while a press on it is held and the pointer is over it.
    bool isPressed() const { return pressed_ && hovered_; }
    /// True while the pointer is over it.
    bool isHovered() const { return hovered_; }

    /// Calls the onClick listeners as a click would (nothing when not interactable or inactive).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    UIEvent onClick_;
    Ref<Graphic> target_;
    ButtonColors colors_;
};

}  // namespace engine
