/*
 * Keeps the pop-up templates in one constant table of path and builder, which List exposes and
 * Register walks, so both see the same rows in the same order.
 */
#include "content/PopUpTemplates.h"

#include "content/AchievementsPopUp.h"
#include "content/LevelMapTemplate.h"
#include "content/PlayLoopTemplates.h"
#include "content/SettingsPopUpTemplate.h"
#include "engine/core/Templates.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/util/PrefabConstants.h"

namespace tumblix {

namespace {

// Static storage keeps the span returned by List valid for the whole run.
constexpr PopUpTemplate kPopUps[] = {
    {PrefabConstants::POPUP_LEVEL_COMPLETED, PlayLoopTemplates::BuildLevelCompleted},
    {PrefabConstants::POPUP_BONUS, PlayLoopTemplates::BuildBonus},
    {PrefabConstants::POPUP_RATE_US, PlayLoopTemplates::BuildRateUs},
    {PrefabConstants::POPUP_SETTINGS, SettingsPopUpTemplate::Build},
    {LevelMapPopUp::kPath, LevelMapTemplate::BuildPopUp},
    {AchievementsPopUp::kPath, AchievementsPopUp::Build},
};

}  // namespace

std::span<const PopUpTemplate> PopUpTemplates::List() {
    return kPopUps;
}

// Hands over the builders without running them.
void PopUpTemplates::Register() {
    for (const PopUpTemplate& popUp : kPopUps) engine::Templates::Register(popUp.path, popUp.build);
}

}  // namespace tumblix
