#include "game/puzzle/HintUI.h"

#include "game/ads/AdmobManager.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void HintUI::OnStart() {
    StartRoutine(CheckAvailability());
}

bool HintUI::Stale() const {
    if (!AdmobManager::IsManagerActive()) return true;  // the check decides what to do
    const AdmobManager* ads = AdmobManager::Instance();
    return hintButton && hintButton->interactable() != ads->IsRewardedVideoAvailable();
}

engine::Routine HintUI::CheckAvailability() {
    while (true) {
        // A still window need not wake for a check that would leave the button as it is.
        co_await engine::WaitForSecondsWakingIf(kAvailabilityInterval, [this] { return Stale(); });
        if (hintButton)
            hintButton->SetInteractable(AdmobManager::Instance()->IsRewardedVideoAvailable());
    }
}

void HintUI::HintButtonClicked() {
    // The won board takes no hint: the attempt has its result.
    GameController* current = GameManager::Instance()->gameController.get();
    if (current && current->IsLevelWon()) return;
    LogManager::LogCustom(LogConstants::EVENT_INGAME_SOLVE_LEVEL);
    // The callback outlives this scene (the ad manager keeps it), so it finds the attempt's
    // controller when the reward comes instead of holding on to this one.
    AdmobManager::Instance()->ShowRewardedVideoAd([](bool earned) {
        if (!earned || !GameManager::IsManagerActive()) return;
        if (GameController* controller = GameManager::Instance()->gameController.get())
            controller->ShowLevelSolve();
    });
}

}  // namespace tumblix
