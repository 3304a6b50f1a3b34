#include "game/puzzle/LevelCompletedPopUp.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"
#include "game/presentation/Utilities.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/rewards/BonusUI.h"
#include "game/util/Constants.h"

namespace tumblix {

void LevelCompleteStarUI::SetStarCount(std::int32_t starCounter) {
    const std::int32_t n =
        std::min<std::int32_t>(starCounter, static_cast<std::int32_t>(starList.size()));
    starCount = n;
    if (n <= 0) return;
    for (std::int32_t i = 0; i < n; ++i) {
        engine::SceneObject* star = starList[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        star->SetActive(true);
        star->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::NewSequence()
            .AppendInterval(static_cast<float>(i) * kStarStagger)
            .Append(engine::Tweens::Scale(star, 1.0f, kStarGrowDuration));
    }
}

bool LevelCompletedPopUp::ShowsInterstitial(std::int32_t level) {
    return level >= kInterstitialEveryLevelFrom ||
           (level > kInterstitialEvenLevelsAbove && level % 2 == 0);
}

void LevelCompletedPopUp::SetGameResults(std::int32_t star, std::int32_t mc) {
    moveCount = mc;
    starCount = star;
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    level = selected ? selected->Id : 0;
    RefreshUI();
}

void LevelCompletedPopUp::RefreshUI() {
    if (moveCountText) moveCountText->SetText(std::to_string(moveCount));
    if (starUI) starUI->SetStarCount(starCount);
}

void LevelCompletedPopUp::OnStart() {
    PopUpBase::OnStart();
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_START);
    StartRoutine(StarEffectRoutine());
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    level = selected ? selected->Id : level;
    AdmobManager::Instance()->CountWonLevel();
    if (ShowsInterstitial(level)) StartRoutine(InterstitialAfterStars());
    // The meter fills once the window is open.
    if (BonusUI* meter = bonusUI.get()) meter->StartRoutine(meter->RefreshFillAmount());
}

float LevelCompleteStarUI::SecondsToShow(std::int32_t stars) {
    if (stars <= 0) return 0.0f;
    return static_cast<float>(stars - 1) * kStarStagger + kStarGrowDuration;
}

engine::Routine LevelCompletedPopUp::InterstitialAfterStars() {
    // The player sees the result first; a pop-up closed before that shows no ad.
    co_await engine::WaitForSeconds(LevelCompleteStarUI::SecondsToShow(starCount));
    AdmobManager::Instance()->ShowPacedInterstitial(true);
}

engine::Routine LevelCompletedPopUp::StarEffectRoutine() {
    const std::vector<engine::Ref<engine::SceneObject>> effects = starEffectList;
    for (const engine::Ref<engine::SceneObject>& effect : effects) {
        if (effect) {
            auto* pulse = effect->AddComponent<TweenScale>();
            pulse->appendDelay = 0.0f;
            pulse->prependDelay = 0.0f;
            pulse->duration = engine::Random::Range(kEffectMinDuration, kEffectMaxDuration);
            pulse->isLoop = true;
            pulse->playOnStart = true;
            pulse->usePunchScale = true;
            pulse->punchScale = engine::Random::Range(kEffectMinPunch, kEffectMaxPunch);
            pulse->setInitialScaleToZero = false;
        }
        co_await engine::EndOfFrame{};
    }
}

void LevelCompletedPopUp::RestartGame() {
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_RESTART);
    GameManager* game = GameManager::Instance();
    game->SelectLevel(level);
    ClosePopUp();
    Reload();
}

void LevelCompletedPopUp::NextLevel() {
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_NEXT);
    if (Utilities::CheckRateUsPeriod()) {
        RateUsPopUp::CreateRateUsPopUp();
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    if (levels->GetMaxLevel() < levels->GetCurrentLevel()) {
        const std::string message =
            LocalizationManager::IsManagerActive()
                ? LocalizationManager::Instance()->GetLocalizedString(kMaxLevelMessageKey)
                : std::string(kMaxLevelMessage);
        TweenHelper::CreateTween(message, std::string_view{}, false);
        return;
    }
    GameManager* game = GameManager::Instance();
    game->SelectLevel(levels->GetCurrentLevel());
    ClosePopUp();
    Reload();
}

void LevelCompletedPopUp::Reload() {
    GameManager* game = GameManager::Instance();
    if (game->gameController) {
        game->gameController->RestartGame(false);
    } else {
        // Without a controller (it was destroyed) the scene is loaded directly, so the player
        // is never left without a way on.
        engine::Scenes::Load(Constants::SCENE_GAME);
    }
}

void LevelCompletedPopUp::ResetPopUp() {
    PopUpBase::ResetPopUp();
}

void LevelCompletedPopUp::ReleasePopUp() {
    PopUpBase::ReleasePopUp();
}

}  // namespace tumblix
