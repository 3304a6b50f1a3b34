/*
 * Turns a won level or a share into one achievement input of amount 1, then stores the progress in
 * the way that suits the event.
 */
#include "game/rewards/AchievementInputs.h"

#include <vector>

#include "game/rewards/AchievementManager.h"
#include "game/rewards/TaskTypes.h"

namespace tumblix {

namespace {

void Input(TaskTypes type, const std::vector<std::string>& parameters, bool save) {
    if (!AchievementManager::IsManagerActive()) return;
    AchievementManager* manager = AchievementManager::Instance();
    if (!manager->IsReady()) return;
    manager->DataInputForTask(type, 1, &parameters);
    if (save)
        manager->SaveData();
    else
        manager->WriteData();
}

}  // namespace

void AchievementInputs::LevelWon(std::int32_t starCount, bool undoUsed) {
    // A win with 3 stars and no undo sends "Stars", "3", "Undo", "None"; names and values must
    // alternate.
    Input(TaskTypes::LevelWon,
          {kStars, std::to_string(starCount), kUndo, undoUsed ? kUndoUsed : kUndoNone}, false);
}

void AchievementInputs::GameShared(const std::string& via) {
    Input(TaskTypes::GameShared, {kVia, via}, true);
}

}  // namespace tumblix
