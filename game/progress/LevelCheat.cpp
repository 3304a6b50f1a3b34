/*
 * Passes the level setting on when a level manager exists.
 */
#include "game/progress/LevelCheat.h"

#include "game/progress/LevelManager.h"

namespace tumblix {

void LevelCheat::SetLevel() {
    if (LevelManager* levels = LevelManager::Instance()) levels->SetLevel(level);
}

}  // namespace tumblix
