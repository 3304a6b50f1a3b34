#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace tumblix {

/// The hint control: every 0.5 s its button is clickable exactly when a rewarded video is
/// available; a click logs "InGame_SolveLevel" and shows a rewarded video, whose earned reward
/// restarts the level with its stored solution replaying.
class HintUI : public engine::Component {
  public:
    /// Seconds between two availability checks.
    static constexpr float kAvailabilityInterval = 0.5f;

    /// The hint button of the scene.
    engine::Ref<engine::Button> hintButton;

    /// The button's handler: the event, then the rewarded video.
    void HintButtonClicked();

  protected:
    /// Starts the availability check.
    void OnStart() override;

  private:
    engine::Routine CheckAvailability();
    /// True when the button's state differs from the availability (a check would change it).
    bool Stale() const;
};

}  // namespace tumblix
