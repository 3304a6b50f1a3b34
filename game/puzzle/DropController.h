#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace tumblix {

class TubeController;

/// Sits on every tube and handles a drag released over it (a move or a refused drop), the
/// highlight while a dragged ball hovers over it, and taps on it.
class DropController : public engine::Component,
                       public engine::IDropHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
  public:
    /// The tube on the same object, looked up when the component is created.
    engine::Ref<TubeController> tubeController;

    /// Moves the dragged tube's lifted ball here, or returns it when this is the same tube or
    /// has no room.
    void OnDrop(engine::PointerEventData& eventData) override;
    /// Shows the highlight while a ball of another tube is dragged over this one.
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    /// Hides the highlight.
    void OnPointerExit(engine::PointerEventData& eventData) override;
    /// A tap on the tube: lifts, drops or puts back (GameController::TapTube).
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    void OnCreate() override;
};

/// Sits on a transparent area behind the board: a tap that hits no tube goes to the tube
/// whose drop column holds it, or puts a tap-lifted ball back.
class BoardTapArea : public engine::Component, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace tumblix
