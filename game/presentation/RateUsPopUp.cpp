/*
 * Handles the touches on the rating prompt. Touching a star only changes what is shown and enables
 * the rate button; the two ways out each log an event, write one field of the shared CommonData
 * and then close the pop-up.
 */
#include "game/presentation/RateUsPopUp.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/Utilities.h"
#include "game/progress/LevelManager.h"
#include "game/util/PrefabConstants.h"

namespace tumblix {

engine::SceneObject* RateUsPopUp::CreateRateUsPopUp() {
    return PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_RATE_US, nullptr);
}

void RateUsPopUp::StarClicked(int star) {
    selectedStar = star;
    for (std::size_t i = 0; i < starList.size(); ++i) {
        // The index counts from 0, so touching star 2 shows images 0, 1 and 2, three stars in all.
        // Empty entries are skipped.
        if (starList[i]) starList[i]->SetActive(static_cast<int>(i) <= selectedStar);
    }
    if (engine::Button* button = rateButton.get()) {
        button->SetInteractable(true);
        if (auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true))
            caption->SetColor(kRateTextColor);
    }
}

void RateUsPopUp::RateButtonClicked() {
    LogManager::LogCustom(LogConstants::EVENT_RATE_POPUP_RATE);
    Utilities::OpenAppDownloadPage();
    // Without CommonData nothing is recorded, but the pop-up still closes.
    if (const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>())
        common->lastRatedVersion = engine::App::Version();
    ClosePopUp();
}

void RateUsPopUp::CloseButtonClicked() {
    LogManager::LogCustom(LogConstants::EVENT_RATE_POPUP_CLOSE);
    // Stores the play count at the moment of closing, so a later check can measure from it.
    if (const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>())
        common->rateUsValue = LevelManager::Instance()->levelData->GetTotalPlayCount();
    ClosePopUp();
}

}  // namespace tumblix
