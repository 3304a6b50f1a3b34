#pragma once

namespace tumblix {

/// The first scene "Loading": the start-up object InitializeGame (first, so its first steps run
/// before the data store starts), the managers of the game (the game and level managers placed
/// switched off: the start-up switches them on), the camera and the loading screen LoadingUI
/// with its bar, percentage, version label and player-id label. It loads "GameScene".
class LoadingScene {
  public:
    /// Name of the scene.
    static constexpr const char* kSceneName = "Loading";
    /// Seconds in which the loading bar fills (the screen's `loadingDuration`).
    static constexpr float kLoadingDuration = 2.0f;

    /// Registers the scene builder with the current engine.
    static void Register();
    /// Builds the scene's objects (the registered builder).
    static void Build();

    /// The `loadingDuration` the next build gives the screen: the current engine's
    /// GameRunDesc::loadingDurationSeconds when not negative, else kLoadingDuration.
    static float LoadingDuration();
};

}  // namespace tumblix
