#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The templates of the play loop: the builders of the level-completed, bonus and rate-us
/// pop-ups (registered with every other pop-up by PopUpTemplates), the floating texts and their
/// pooled copies, and the game scene's settings button and pools.
class PlayLoopTemplates {
  public:
    /// Template paths of the pooled floating texts (one pool each).
    static constexpr const char* kPooledMessage = "Prefabs/Pooled/TweenMessage";
    static constexpr const char* kPooledHitPoint = "Prefabs/Pooled/TweenHitPoint";
    static constexpr const char* kPooledCoin = "Prefabs/Pooled/TweenCoin";
    static constexpr const char* kPooledMotivation = "Prefabs/Pooled/TweenMotivation";
    static constexpr int kTextPoolSize = 4;
    /// The settings button of the top bar.
    static constexpr const char* kSettingsButton = "SettingsButton";

    /// Registers every template of the play loop: the pop-ups (PopUpTemplates::Register), the
    /// level map's cell, the floating texts and their pooled copies.
    static void Register();

    /// Builders of the pop-ups "Prefabs/PopUps/LevelCompletedPopUp", "BonusPopUp" and
    /// "RateUsPopUp".
    static void BuildLevelCompleted(engine::SceneObject& root);
    static void BuildBonus(engine::SceneObject& root);
    static void BuildRateUs(engine::SceneObject& root);
    /// Adds the pool checkers of the floating texts and the top bar's settings button.
    static void AddToGameScene(engine::Engine& engine, engine::SceneObject* canvas);
};

}  // namespace tumblix
