#include "game/puzzle/LevelUI.h"

#include <string>

#include "game/progress/GameManager.h"

namespace tumblix {

void LevelUI::OnStart() {
    const LevelInfo* level = GameManager::Instance()->selectedLevel;
    if (currentLevel && level) currentLevel->SetText(kPrefix + std::to_string(level->Id));
}

}  // namespace tumblix
