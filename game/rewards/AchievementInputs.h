#pragma once

#include <cstdint>
#include <string>

namespace tumblix {

/// Feeds the game's own events to the achievements (as TaskTypes inputs with their parameters).
/// A share saves the progress at once; a win only writes it into the preferences, and the win's
/// own save (LevelManager::SaveGameResult) commits it with everything else the win earns.
/// Nothing happens while the achievement manager is missing or not ready.
class AchievementInputs {
  public:
    /// Parameter names and values of the inputs.
    static constexpr const char* kStars = "Stars";
    static constexpr const char* kUndo = "Undo";
    static constexpr const char* kUndoNone = "None";
    static constexpr const char* kUndoUsed = "Used";
    static constexpr const char* kVia = "Via";

    /// A level won with `starCount` stars, with or without an undo; written, not saved.
    static void LevelWon(std::int32_t starCount, bool undoUsed);
    /// The game shared through `via` ("ShareSheet", "SocialNetwork").
    static void GameShared(const std::string& via);
};

}  // namespace tumblix
