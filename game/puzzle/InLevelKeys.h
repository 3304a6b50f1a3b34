#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace tumblix {

/// Desktop keys for the in-level controls: U presses the undo button, R the restart button,
/// H the hint button, N the next-move button, exactly as a click would (so a button that is not
/// clickable ignores its key too). Listens while it is switched on.
class InLevelKeys : public engine::Component {
  public:
    /// The buttons the keys press; set in the scene.
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> nextMoveButton;

    /// Presses the button of `key` ("U", "R", "H", "N"); "Escape" closes the topmost pop-up
    /// (when it closes on Escape); other keys are ignored.
    void KeyPressed(const std::string& key);
    /// Closes the topmost open pop-up when it closes on Escape.
    static void CloseTopmostPopUp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int listener_ = 0;
};

}  // namespace tumblix
