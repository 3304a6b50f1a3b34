/*
 * Applies the app-wide settings at start and turns a level number into the record to play.
 * SelectLevel tries the exact id first, then a substitute from the same list. It stores a pointer
 * into the level manager's list, not a copy.
 */
#include "game/progress/GameManager.h"

#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/levels/LevelFile.h"
#include "game/progress/LevelManager.h"

namespace tumblix {

void GameManager::OnStart() {
    engine::App::SetTargetFrameRate(kTargetFrameRate);
    engine::App::SetSleepTimeout(engine::App::NeverSleep);
    engine::App::SetMultiTouchEnabled(false);
    SetManagerReady();
}

void GameManager::SelectLevel(std::int32_t level) {
    playingDaily = false;
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        selectedLevel = nullptr;
        return;
    }
    const LevelInfo* info = levels->GetLevelInfo(level);
    if (info == nullptr) {
        const std::int32_t wanted = level == 0 ? levels->GetCurrentLevel() : level;
        const std::int32_t last = levels->GetMaxLevel();
        // Winning the last level, say 200, leaves the current level at 201, so a request for 0
        // lands here and selects 200 again.
        if (last > 0 && wanted > last) {
            info = levels->GetLevelInfo(last);
            engine::Log::Info("GameManager --> level " + std::to_string(wanted) +
                              " is past the last level; selecting level " + std::to_string(last));
        } else if (last > 0 && wanted >= 1) {
            // A level left out of the list (skipped as broken): play on with the next one.
            info = LevelFile::NextLevel(levels->levelInfoList, wanted);
            if (info != nullptr)
                engine::Log::Warning("GameManager --> there is no level " + std::to_string(wanted) +
                                     "; selecting level " + std::to_string(info->Id));
        }
    }
    // Still null when the list is empty or the wanted id is below 1, so readers must check it.
    selectedLevel = info;
}

}  // namespace tumblix
