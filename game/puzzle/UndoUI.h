#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The undo control: up to five undos per attempt; its text shows the undos left after each
/// successful one (before the first it keeps the scene's text).
class UndoUI : public engine::Component {
  public:
    /// Undos of one attempt.
    static constexpr std::int32_t kUndoAllowance = 5;

    /// The undo button; switched off (it looks disabled) once no undo is left.
    engine::Ref<engine::Button> undoButton;
    /// Shows the undos left.
    engine::Ref<engine::Text> undoText;
    /// Undos left in this attempt; 5 when the control is created.
    std::int32_t undoCount = kUndoAllowance;

    /// The undo button's handler: undoes the newest move while undos are left; an empty history
    /// costs nothing.
    void UndoMoveClicked();
};

}  // namespace tumblix
