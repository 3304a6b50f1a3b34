#pragma once

#include <string>

namespace tumblix {

/// The scenes the executable knows and the one it opens first. Later content registers its
/// scenes here and names the first scene (the loading scene once the start-up lands).
class GameContent {
  public:
    /// Registers every scene builder with the current engine.
    static void RegisterScenes();
    /// The scene the app opens when no --scene flag names another.
    static std::string FirstScene();
};

}  // namespace tumblix
