/*
 * Translates key names into presses of the scene's buttons while the component is enabled, and
 * ignores them while a pop-up exists.
 */
#include "game/puzzle/InLevelKeys.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"
#include "game/presentation/PopUpBase.h"

namespace tumblix {

void InLevelKeys::OnEnable() {
    // The callback holds a Ref and tests it on each key, so it does nothing once the Ref no longer
    // resolves.
    engine::Ref<InLevelKeys> self(this);
    listener_ = engine::Keyboard::Of(*engine()).Add([self](const std::string& key) {
        if (InLevelKeys* keys = self.get()) keys->KeyPressed(key);
    });
}

void InLevelKeys::OnDisable() {
    // 0 means no listener is registered, so a repeated disable removes nothing.
    if (listener_ != 0) engine::Keyboard::Of(*engine()).Remove(listener_);
    listener_ = 0;
}

void InLevelKeys::KeyPressed(const std::string& key) {
    // An open pop-up takes the input: no undo or restart behind it.
    if (engine::FindObjectOfType<PopUpBase>()) return;
    engine::Button* button = nullptr;
    if (key == "U")
        button = undoButton.get();
    else if (key == "R")
        button = restartButton.get();
    else if (key == "H")
        button = hintButton.get();
    if (button) button->Press();
}

}  // namespace tumblix
