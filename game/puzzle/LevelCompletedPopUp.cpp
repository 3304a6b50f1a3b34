/*
 * Shows the result of a won attempt and leads the player on to a replay, the next level or the
 * daily puzzle. SetGameResults has to come before OnStart, which reads the daily flag and star
 * count stored there to choose the ad and meter steps. Each way on selects its board before the
 * scene is restarted, because the restart itself is given no level. The star row runs its own
 * tweens, and the ad routine waits for a time computed from the same constants.
 */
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
#include "game/daily/DailyPuzzleManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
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

namespace {

// Points a translated label at another key (with its parameters) and writes it.
void Relabel(engine::Text* text, const char* key, std::vector<std::string> parameters) {
    if (text == nullptr) return;
    // The parameters alternate name and value, as in "par", "12". They matter only on this path;
    // without a LocalizedUI or an active manager the bare key is shown.
    if (auto* localized = text->gameObject()->GetComponent<LocalizedUI>();
        localized && LocalizationManager::IsManagerActive()) {
        localized->RefreshText(key, std::move(parameters));
        return;
    }
    text->SetText(key);
}

}  // namespace

void LevelCompleteStarUI::SetStarCount(std::int32_t starCounter) {
    // The cap keeps the loop inside starList. A negative count passes through it and leaves at the
    // check below with no star touched.
    const std::int32_t n =
        std::min<std::int32_t>(starCounter, static_cast<std::int32_t>(starList.size()));
    starCount = n;
    if (n <= 0) return;
    for (std::int32_t i = 0; i < n; ++i) {
        engine::SceneObject* star = starList[static_cast<std::size_t>(i)].get();
        // An unset star is skipped but keeps its time slot: with the second of three missing, the
        // third still starts at 0.5 s.
        if (!star) continue;
        star->SetActive(true);
        // Scaled to zero before the tween is queued, or a star would stand at full size while it
        // waits for its turn.
        star->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::NewSequence()
            .AppendInterval(static_cast<float>(i) * kStarStagger)
            .Append(engine::Tweens::Scale(star, 1.0f, kStarGrowDuration));
    }
}

// Level 20 passes the first test; 19 fails both, being odd, and 2 is even but not above 3.
bool LevelCompletedPopUp::ShowsInterstitial(std::int32_t level) {
    return level >= kInterstitialEveryLevelFrom ||
           (level > kInterstitialEvenLevelsAbove && level % 2 == 0);
}

void LevelCompletedPopUp::SetGameResults(std::int32_t star, std::int32_t mc) {
    moveCount = mc;
    starCount = star;
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    // Without a selected level the number is 0. The daily flag must be stored before RefreshUI,
    // which branches on it.
    level = selected ? selected->Id : 0;
    daily = GameManager::Instance()->playingDaily;
    RefreshUI();
}

void LevelCompletedPopUp::RefreshUI() {
    if (moveCountText) moveCountText->SetText(std::to_string(moveCount));
    if (starUI) starUI->SetStarCount(starCount);
    // These three switches run for both kinds of win, so the daily line and the bonus meter are
    // never switched on together. The texts further down change only after a daily win.
    if (dailyButton) dailyButton->SetActive(!daily);
    if (dailyStatsText) dailyStatsText->gameObject()->SetActive(daily);
    if (bonusUI) bonusUI->gameObject()->SetActive(!daily);
    if (!daily) return;
    Relabel(titleText.get(), kDailyTitleKey, {});
    Relabel(nextCaption.get(), kDailyMapKey, {});
    const DailyPuzzleManager* manager = DailyPuzzleManager::Instance();
    // The board may be absent; the par then reads 0 instead of following a null pointer.
    const DailyBoard* board = manager->Board();
    const std::int32_t today = manager->Today();
    Relabel(dailyStatsText.get(), kDailyStatsKey,
            {"par", std::to_string(board ? board->par : 0), "streak",
             std::to_string(manager->dailyData->Streak(today)), "days",
             std::to_string(manager->dailyData->DaysPlayed())});
}

void LevelCompletedPopUp::OnStart() {
    PopUpBase::OnStart();
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_START);
    StartRoutine(StarEffectRoutine());
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    // Without a selection the number taken by SetGameResults stays.
    level = selected ? selected->Id : level;
    // The daily puzzle is no level: it shows no ad and fills no meter.
    if (daily) return;
    // Every win outside the daily puzzle is counted, also on levels that show no interstitial, and
    // before one is asked for.
    AdmobManager::Instance()->CountWonLevel();
    if (ShowsInterstitial(level)) StartRoutine(InterstitialAfterStars());
    // The meter fills once the window is open.
    if (BonusUI* meter = bonusUI.get()) meter->StartRoutine(meter->RefreshFillAmount());
}

// The last star starts at (stars - 1) x 0.25 s and grows for 0.25 s: three stars give 0.5 + 0.25 =
// 0.75 s. Without the first check a count of -1 would give a negative wait.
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
    // Iterates over a copy because the routine is suspended between effects; a change to the
    // member list in that time would invalidate the loop's iterators.
    const std::vector<engine::Ref<engine::SceneObject>> effects = starEffectList;
    for (const engine::Ref<engine::SceneObject>& effect : effects) {
        if (effect) {
            auto* pulse = effect->AddComponent<TweenScale>();
            pulse->appendDelay = 0.0f;
            pulse->prependDelay = 0.0f;
            // Duration and punch are drawn anew for each effect, so the decorations do not pulse
            // in step.
            pulse->duration = engine::Random::Range(kEffectMinDuration, kEffectMaxDuration);
            pulse->isLoop = true;
            pulse->playOnStart = true;
            pulse->usePunchScale = true;
            pulse->punchScale = engine::Random::Range(kEffectMinPunch, kEffectMaxPunch);
            pulse->setInitialScaleToZero = false;
        }
        // Each entry takes one frame, even an unset one, which spreads the added components over
        // several frames.
        co_await engine::EndOfFrame{};
    }
}

void LevelCompletedPopUp::RestartGame() {
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_RESTART);
    GameManager* game = GameManager::Instance();
    // A normal win goes straight to SelectLevel. After a daily win Select() is tried first, and
    // only its failure falls back to the stored level. Either has to happen before Reload, which
    // passes no level on.
    if (!daily || !DailyPuzzleManager::Instance()->Select()) game->SelectLevel(level);
    ClosePopUp();
    Reload();
}

void LevelCompletedPopUp::NextLevel() {
    LogManager::LogCustom(LogConstants::EVENT_LEVEL_COMPLETED_NEXT);
    if (daily) {
        // Back to the level map, over the player's current level (its stored board kept).
        GameManager* game = GameManager::Instance();
        game->SelectLevel(0);
        // Set before the attempt is left, so that the request for the map is in place when the
        // scene changes.
        game->openLevelMap = true;
        ClosePopUp();
        if (game->gameController)
            game->gameController->LeaveAttempt(true);
        else
            engine::Scenes::Load(Constants::SCENE_GAME);
        return;
    }
    // The prompt uses up this press: the pop-up stays open and no level is selected, so going on
    // takes another press.
    if (Utilities::CheckRateUsPeriod()) {
        RateUsPopUp::CreateRateUsPopUp();
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    // With 50 as the highest level, a current level of 51 shows the message and leaves the pop-up
    // open, while 50 is still played.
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

// Closes only after a successful opening, so the notice about an unfinished board leaves the
// result and its buttons on screen.
void LevelCompletedPopUp::PlayDaily() {
    if (!OpenDaily()) return;
    ClosePopUp();
}

bool LevelCompletedPopUp::OpenDaily() {
    // Selection comes first: when it fails, the running attempt has not been left and the caller
    // can carry on.
    if (!DailyPuzzleManager::Instance()->Select()) {
        const std::string message =
            LocalizationManager::IsManagerActive()
                ? LocalizationManager::Instance()->GetLocalizedString(kDailyMakingKey)
                : std::string(kDailyMakingKey);
        TweenHelper::CreateTween(message, std::string_view{}, false);
        return false;
    }
    GameManager* game = GameManager::Instance();
    if (game->gameController)
        game->gameController->LeaveAttempt(true);
    else
        engine::Scenes::Load(Constants::SCENE_GAME);
    return true;
}

// Uses only the GameManager and no member of the pop-up, which its callers have already closed.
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
