#include "game/rewards/AchievementsUI.h"

#include "game/analytics/LogManager.h"
#include "game/rewards/AchievementManager.h"

namespace tumblix {

void AchievementsUI::AchievementsButtonClicked() {
    LogManager::LogCustom(EVENT_ACHIEVEMENT_BUTTON);
    if (AchievementManager* manager = AchievementManager::Instance()) manager->ShowAchievementsUI();
    // The platform screen above is empty on this build; the game's list is what the player sees.
    if (showList) showList();
}

}  // namespace tumblix
