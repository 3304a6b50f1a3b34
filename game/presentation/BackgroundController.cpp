/*
 * Picks a background from the selected level's tube count at creation and shows it by switching
 * one object of the list on and the others off, falling back to background 0 when no level is
 * selected.
 */
#include "game/presentation/BackgroundController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/progress/GameManager.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

namespace {

constexpr int kFewestTubes = 4;
constexpr int kVariants = 3;

}  // namespace

int BackgroundController::BackgroundFor(int tubeCount) {
    // Five tubes give (5 - 4) % 3 = 1. In C++ the remainder takes the sign of the dividend, so 2
    // tubes give -2, which the next line lifts to 1.
    const int shifted = (tubeCount - kFewestTubes) % kVariants;
    return shifted < 0 ? shifted + kVariants : shifted;
}

void BackgroundController::OnCreate() {
    const GameManager* game = GameManager::IsManagerActive() ? GameManager::Instance() : nullptr;
    if (game == nullptr || game->selectedLevel == nullptr) {
        engine::Log::Warning("BackgroundController --> no selected level; showing background 0");
        SetBackground(0);
        return;
    }
    SetBackground(BackgroundFor(game->selectedLevel->TubeCount));
}

void BackgroundController::SetBackground(int bgId) {
    if (bgId < 0 || bgId >= static_cast<int>(backgroundList.size())) {
        engine::Log::Error("BackgroundController --> no background " + std::to_string(bgId) +
                           " among " + std::to_string(backgroundList.size()));
        bgId = 0;
    }
    for (engine::Ref<engine::SceneObject>& background : backgroundList)
        if (background) background->SetActive(false);
    // Stays -1 when the list is empty or the chosen entry refers to no object.
    current_ = -1;
    if (bgId < static_cast<int>(backgroundList.size()) &&
        backgroundList[static_cast<std::size_t>(bgId)]) {
        backgroundList[static_cast<std::size_t>(bgId)]->SetActive(true);
        current_ = bgId;
    }
}

}  // namespace tumblix
