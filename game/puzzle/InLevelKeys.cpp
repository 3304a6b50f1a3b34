#include "game/puzzle/InLevelKeys.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"
#include "game/presentation/PopUpBase.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"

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

void InLevelKeys::CloseTopmostPopUp() {
    // Scene order is drawing order: the last open pop-up is the one on top.
    PopUpBase* topmost = nullptr;
    for (PopUpBase* popUp : engine::FindObjectsOfType<PopUpBase>()) {
        if (popUp->enabled() && !popUp->gameObject()->destroyPending()) topmost = popUp;
    }
    if (topmost && topmost->ClosesOnEscape()) topmost->ClosePopUp();
}

void InLevelKeys::KeyPressed(const std::string& key) {
    if (key == "Escape") {
        CloseTopmostPopUp();
        return;
    }
    // An open pop-up takes the input: no undo or restart behind it; nor between the win and
    // the level-completed pop-up, which is about to take it.
    if (engine::FindObjectOfType<PopUpBase>()) return;
    if (GameManager::IsManagerActive()) {
        const GameController* controller = GameManager::Instance()->gameController.get();
        if (controller && controller->IsLevelWon()) return;
    }
    engine::Button* button = nullptr;
    if (key == "U")
        button = undoButton.get();
    else if (key == "R")
        button = restartButton.get();
    else if (key == "H")
        button = hintButton.get();
    else if (key == "N")
        button = nextMoveButton.get();
    if (button) button->Press();
}

}  // namespace tumblix
