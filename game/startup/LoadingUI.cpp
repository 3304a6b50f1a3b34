#include "game/startup/LoadingUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "game/social/PlayFabManager.h"
#include "game/util/Constants.h"

namespace tumblix {

namespace {

constexpr int kFull = 100;

}  // namespace

int LoadingUI::ProgressFor(float elapsed, float duration) {
    if (!(duration > 0.0f)) return kFull;
    // Clamped before the cut to a whole number, so a huge ratio cannot overflow an int.
    const double ratio = static_cast<double>(elapsed) / static_cast<double>(duration) * kFull;
    if (!(ratio > 0.0)) return 0;  // negative (and not-a-number) ratios read as 0
    return static_cast<int>(std::min(ratio, static_cast<double>(kFull)));
}

void LoadingUI::OnStart() {
    StartRoutine(ShowLabels());
}

engine::Routine LoadingUI::ShowLabels() {
    startTime = engine::Time::realtimeSinceStartup();
    if (appVersion) {
        // A translated label takes the version as its "version" parameter.
        auto* localized = appVersion->gameObject()->GetComponent<LocalizedUI>();
        if (localized && LocalizationManager::IsManagerActive()) {
            localized->RefreshText("", std::vector<std::string>{"version", engine::App::Version()});
        } else {
            appVersion->SetText("Version: " + engine::App::Version());
        }
    }
    // The loading does not wait for this: the label keeps the scene's text until the player
    // identity service is ready.
    co_await PlayFabManager::WaitForActivation();
    if (!playerId) co_return;
    const std::string id = PlayFabManager::Instance()->PlayFabId();
    std::string text = "Player ID: " + id;
    if (LocalizationManager::IsManagerActive()) {
        std::string translated = LocalizationManager::Instance()->GetLocalizedString(
            kPlayerIdKey, std::vector<std::string>{"id", id});
        if (translated != kPlayerIdKey) text = std::move(translated);
    }
    playerId->SetText(text);
}

void LoadingUI::OnUpdate() {
    if (isFinished) return;
    engine::Time::RequestNextFrame();  // the bar fills by the clock, not by a tween
    diffTime = engine::Time::realtimeSinceStartup() - startTime;
    RefreshProgress(ProgressFor(diffTime, loadingDuration));
}

void LoadingUI::RefreshProgress(int v) {
    progressVal = std::clamp(v, 0, kFull);
    if (initializer && initializer->isReady) progressVal = kFull;
    if (progressText) {
        std::string text(1, '%');  // appended, not `"%" + ...`: GCC 12 warns falsely there
        text += std::to_string(progressVal);
        progressText->SetText(std::move(text));
    }
    if (progessImage) progessImage->SetFillAmount(static_cast<float>(progressVal) / kFull);
    if (progressVal == kFull && !isFinished) {
        isFinished = true;
        StartRoutine(SwitchScene());
    }
}

engine::Routine LoadingUI::SwitchScene() {
    co_await engine::WaitUntil([this] { return initializer && initializer->isReady; });
    const double seconds = std::floor(engine::Time::realtimeSinceStartup());
    LogManager::LogCustom(
        LogConstants::EVENT_LOADING_COMPLETED,
        LogParameters{
            {"Duration", std::to_string(static_cast<long long>(std::max(seconds, 0.0)))}});
    engine::Scenes::Load(Constants::SCENE_GAME);
}

}  // namespace tumblix
