#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// Sits beside a button that can be switched off: a tap on it while it is not interactable
/// says why, in a floating message (the localized text of `messageKey`) with a short buzz.
/// One message at a time: taps while it still floats add nothing. The button's state at the
/// press counts, so the tap that uses the last undo (and switches the button off) says nothing.
class RefusalMessage : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler {
  public:
    /// The button on the same object.
    engine::Ref<engine::Button> button;
    /// Localization key of the reason.
    std::string messageKey;
    /// The message now floating; empty once it has gone.
    engine::Ref<engine::SceneObject> shown;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  private:
    bool offAtPress_ = false;
};

}  // namespace tumblix
