#pragma once

namespace tumblix {

/// Kinds of game events that achievements count. The definition file and the callers of
/// AchievementManager::DataInputForTask agree on these integers.
enum class TaskTypes : int {
    /// A level won; parameters "Stars" ("1" to "3") and "Undo" ("None" or "Used").
    LevelWon = 1,
    /// The game shared (parameter "Via": "ShareSheet" or "SocialNetwork").
    GameShared = 2,
};

}  // namespace tumblix
