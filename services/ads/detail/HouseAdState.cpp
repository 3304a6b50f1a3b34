/*
 * Decides how a load turns out, measures the interstitial's frequency cap and carries events to
 * the main thread. A load takes its outcome from DecideLoad() at once, and the answer travels
 * later through DeliverAfter(). The cap runs on play time summed over runs, not on the calendar.
 * Without an engine that time stands still and events are dropped.
 */
#include "services/ads/detail/HouseAdState.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/AdIdForm.h"

namespace services::ads::detail {

double HouseAdState::PlaySeconds() const {
    const double now = engine ? engine->time().unscaledTime : clockStart;
    return earlierPlaySeconds + (now - clockStart);
}

bool HouseAdState::InterstitialCapped() const {
    const double play = PlaySeconds();
    if (play < settings.interstitialInstallGrace) return true;
    // Negative means none has opened yet, so only the grace applies. With an interval of 60, one
    // opened at 300 caps until 360.
    return lastInterstitialAt >= 0.0 &&
           play - lastInterstitialAt < settings.interstitialMinInterval;
}

void HouseAdState::KeepPlaySeconds() const {
    if (!engine) return;
    engine::Prefs::SetFloat(kPlaySecondsKey, static_cast<float>(PlaySeconds()));
}

namespace {

// `event` is taken by value so that it lives in the coroutine's frame across the wait.
engine::Routine PostAfter(engine::Engine* engine, float seconds, std::function<void()> event) {
    co_await engine::WaitForRealSeconds(seconds);
    engine->mainThread().Post(std::move(event));
}

}  // namespace

std::string HouseAdState::DecideLoad(std::string_view unitId) {
    // Counted before the checks, so refused loads count too.
    ++loadCount;
    if (!initialized) return "The ad service is not initialized";
    if (!AdIdForm::IsUnitId(unitId)) return "Invalid ad unit id \"" + std::string(unitId) + "\"";
    if (settings.failLoads) return "No fill";
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    // Draw even at a fill rate of 1, so a run's later draws do not depend on the setting.
    const float value = draw(fillDraw);
    return value < settings.fillRate ? std::string() : std::string("No fill");
}

void HouseAdState::DeliverAfter(float seconds, std::function<void()> event) {
    if (engine == nullptr) return;
    engine->StartRoutine(PostAfter(engine, seconds, std::move(event)));
}

void HouseAdState::Deliver(std::function<void()> event) {
    if (engine != nullptr) engine->mainThread().Post(std::move(event));
}

}  // namespace services::ads::detail
