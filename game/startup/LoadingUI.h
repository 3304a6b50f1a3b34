#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/InitializeGame.h"

namespace tumblix {

/// The loading screen: fills its bar by the time elapsed since it started, shows the app
/// version and the player id, and loads "GameScene" once the bar is full and the start-up
/// object is ready. The bar jumps to full on the first frame after the start-up is ready.
class LoadingUI : public engine::Component {
  public:
    /// The start-up object whose `isReady` is awaited; set in the scene.
    engine::Ref<InitializeGame> initializer;
    /// Seconds in which the bar fills from 0 to 100; set in the scene. 0 or less fills it at
    /// once.
    float loadingDuration = 2.0f;
    /// Shows "Version: " and the app version.
    engine::Ref<engine::Text> appVersion;
    /// The translation key of the player id label ("[[id]]" the id).
    static constexpr const char* kPlayerIdKey = "ui.loading.playerid";
    /// Shows "Player ID: " (translated) and the player id (keeps the scene's text until the
    /// identity service reports one).
    engine::Ref<engine::Text> playerId;
    /// Shows the percent sign followed by the percentage.
    engine::Ref<engine::Text> progressText;
    /// The bar; its fill amount is the percentage / 100.
    engine::Ref<engine::Image> progessImage;
    /// Current percentage, 0..100.
    int progressVal = 0;
    /// Seconds since the app started when the screen started.
    float startTime = 0.0f;
    /// Seconds since `startTime` at the last frame.
    float diffTime = 0.0f;
    /// The bar reached 100 and the scene switch is under way.
    bool isFinished = false;

    /// Shows the progress `v` (clamped to 0..100; 100 once the start-up is ready) and starts
    /// the switch when it is 100.
    void RefreshProgress(int v);
    /// The percentage after `elapsed` seconds of a `duration`-second fill: elapsed / duration
    /// x 100 with the fraction cut off, clamped to 0..100 (100 for a duration of 0 or less).
    static int ProgressFor(float elapsed, float duration);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Routine ShowLabels();
    engine::Routine SwitchScene();
};

}  // namespace tumblix
