#include "game/puzzle/InLevelKeys.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"

namespace tumblix {

void InLevelKeys::OnEnable() {
    engine::Ref<InLevelKeys> self(this);
    listener_ = engine::Keyboard::Of(*engine()).Add([self](const std::string& key) {
        if (InLevelKeys* keys = self.get()) keys->KeyPressed(key);
    });
}

void InLevelKeys::OnDisable() {
    if (listener_ != 0) engine::Keyboard::Of(*engine()).Remove(listener_);
    listener_ = 0;
}

void InLevelKeys::KeyPressed(const std::string& key) {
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
