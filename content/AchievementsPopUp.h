#pragma once

#include "engine/core/Component.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The achievements pop-up ("Prefabs/PopUps/AchievementsPopUp"): over a backdrop that dims the
/// board and takes every press, one row per achievement with its name, its count against the
/// target and a bar, and a CloseButton. The rows are built from the achievement manager when
/// the pop-up starts.
class AchievementsPopUp final : public engine::Component {
  public:
    static constexpr const char* kPath = "Prefabs/PopUps/AchievementsPopUp";
    /// Canvas order: above the game and its panels, below the social network's screens.
    static constexpr int kSortingOrder = 600;

    /// The template's builder.
    static void Build(engine::SceneObject& root);
    /// Opens the pop-up (one at a time: an open one is kept). Returns its root.
    static engine::SceneObject* Open(engine::Engine& engine);

    /// The list's parent, set by the template.
    engine::SceneObject* list = nullptr;

    /// Rebuilds the rows from the achievement manager.
    void Refresh();
    /// Closes the pop-up.
    void Close();

  protected:
    void OnStart() override { Refresh(); }
    /// Takes the keys while open (it sits above the game's pop-ups): Escape closes it.
    void OnEnable() override;
    void OnDisable() override;

  private:
    int keyListener_ = 0;
};

}  // namespace tumblix
