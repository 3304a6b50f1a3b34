#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/TutorialType.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class GameController;

/// The first level's overlay tutorial: shows its first step until the player's first move, its
/// second until the second move, then records the tutorial completed and removes itself. It
/// never catches the pointer, so the board stays playable under it.
class TutorialUI : public engine::Component {
  public:
    /// Seconds waited after a step change before the next move is looked for.
    static constexpr float kStepDelay = 0.3f;
    /// Index of the last step shown; the move after it closes the overlay.
    static constexpr int kLastStep = 1;

    /// Which tutorial this overlay is.
    TutorialType tutorialType = TutorialType::Starter;
    /// The step pictures in order; step 0 is visible when the overlay opens.
    std::vector<engine::Ref<engine::SceneObject>> stepList;

    /// The level's controller: found in the loaded scenes on first use (and again when it was
    /// destroyed).
    GameController* GetGameController();
    /// Index of the step shown.
    int step() const { return step_; }
    /// Sends the finish event, records the tutorial completed and destroys the overlay at once.
    void CloseTutorial();

  protected:
    void OnStart() override;

  private:
    engine::Routine StepRoutine();

    int step_ = 0;
    /// The controller's move count when the overlay last looked; a larger count is a new move
    /// (an undo lowers it again).
    std::int32_t movesSeen_ = 0;
    engine::Ref<GameController> gameController_;
};

}  // namespace tumblix
