#pragma once

#include <string>
#include <vector>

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
/// The message floats up no further than just below the objects of `keepBelow` (the top bar's
/// counter row): in a short window it starts lower, so it never covers the move counter.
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
    /// Objects the message stays below for the whole of its rise (inactive or gone ones count
    /// for nothing); default none.
    std::vector<engine::Ref<engine::SceneObject>> keepBelow;
    /// Room left between the risen message and the lowest of `keepBelow`, reference pixels.
    static constexpr float kGapBelow = 16.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  private:
    void PlaceBelowKept(engine::SceneObject& message, float rise) const;

    bool offAtPress_ = false;
};

}  // namespace tumblix
