/*
 * Polls the managers every frame and compares what they hold with the values last written, so
 * nothing has to notify the labels. A missing level, language or coin count becomes -1, which
 * takes part in the comparison like a real value. OnUpdate passes a coin difference to
 * ShowCoinChange, which borrows the icon label, and a later OnUpdate gives the icon back once the
 * deadline has passed.
 */
#include "game/puzzle/GoalUI.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/MotionSettings.h"
#include "game/progress/GameManager.h"
#include "game/rewards/InventoryItemType.h"
#include "game/rewards/InventoryManager.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

void GoalUI::OnUpdate() {
    if (goalText) {
        const LevelInfo* level =
            GameManager::IsManagerActive() ? GameManager::Instance()->selectedLevel : nullptr;
        const std::int32_t target = level ? level->StarMoveTarget : -1;
        const bool localized = LocalizationManager::IsManagerActive();
        const int language =
            localized ? static_cast<int>(LocalizationManager::Instance()->activeLanguageKey) : -1;
        // The language is compared too, so a switch rewrites the text even though the target stays
        // the same.
        if (!written_ || target != shownTarget_ || language != shownLanguage_) {
            shownTarget_ = target;
            shownLanguage_ = language;
            goalText->gameObject()->SetActive(target >= 0);
            const std::string moves = std::to_string(target);
            goalText->SetText(localized ? LocalizationManager::Instance()->GetLocalizedString(
                                              kGoalKey, {"moves", moves})
                                        : "\u2605\u2605\u2605 " + moves);
        }
    }
    if (coinText) {
        std::int64_t coins = -1;
        if (InventoryManager::IsManagerActive()) {
            try {
                coins = InventoryManager::Instance()->GetInventoryItem(InventoryItemType::Coin);
            } catch (const std::out_of_range&) {
                coins = -1;  // no coin item yet (a scene opened before the start-up)
            }
        }
        // Runs before shownCoins_ is overwritten, since the difference needs the old count: 12 to
        // 2 gives -10. Both counts must be known, so the first count read and a coin item that
        // appears or vanishes cause no pulse.
        if (written_ && coins != shownCoins_ && coins >= 0 && shownCoins_ >= 0) {
            ShowCoinChange(coins - shownCoins_);
        }
        if (!written_ || coins != shownCoins_) {
            shownCoins_ = coins;
            if (coinPanel) coinPanel->SetActive(coins >= 0);
            coinText->SetText(std::to_string(coins));
        }
    }
    written_ = true;
    // A non-empty icon_ marks a change on display; the exchange empties it, so the icon is
    // restored once.
    if (coinIconText && !icon_.empty() && engine::Time::unscaledTimeAsDouble() >= deltaUntil_) {
        coinIconText->SetText(std::exchange(icon_, std::string()));
    }
}

void GoalUI::ShowCoinChange(std::int64_t change) {
    if (coinPanel) {
        engine::Tweens::Kill(coinPanel.get(), true);
        const float pulse = kCoinPulseStrength * MotionSettings::Amplitude(1.0f);
        engine::Tweens::PunchScale(coinPanel.get(), {pulse, pulse, 0.0f}, kCoinPulseSeconds, 4);
    }
    if (coinIconText) {
        // Saved only at rest: a second change within the display time would otherwise store "+3"
        // as the icon.
        if (icon_.empty()) icon_ = coinIconText->text();
        std::string text = std::to_string(change);
        if (change > 0) text.insert(text.begin(), '+');
        coinIconText->SetText(std::move(text));
        // A further change replaces the text and restarts the full time; changes are not summed.
        deltaUntil_ = engine::Time::unscaledTimeAsDouble() + kCoinDeltaSeconds;
    }
}

}  // namespace tumblix
