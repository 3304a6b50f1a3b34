#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tumblix {

/// The first scene "Bootstrap" of this build: brings up the data store (with the progress
/// record registered before it starts), the level manager and the game manager, selects the
/// current level and opens "GameScene". It stands in for the loading scene with its start-up
/// sequence, which prepares the remaining managers as well.
class Bootstrap : public engine::Component {
  public:
    /// Name of the scene.
    static constexpr const char* kSceneName = "Bootstrap";
    /// Key of the progress record in the data store.
    static constexpr const char* kLevelDataKey = "LevelData";

    /// Registers the scene builder with the current engine.
    static void Register();
    /// Builds the scene's objects (the registered builder).
    static void Build();

  protected:
    void OnStart() override;

  private:
    /// Waits for the level and game managers, selects the current level, loads the game scene.
    engine::Routine Run();
};

}  // namespace tumblix
