#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace tumblix {

/// The music button, beside the sound button: switches the background music alone on or off
/// (stored under AudioManager::kMusicEnabledKey, so the sound switch keeps its meaning) and
/// sends "ToggleMusic_True" or "ToggleMusic_False".
class MusicControllerUI : public engine::Component {
  public:
    /// Prefix of the toggle event; "True" or "False" follows.
    static constexpr const char* kToggleEventPrefix = "ToggleMusic_";

    /// Shown while the music switch is on.
    engine::Ref<engine::Image> onImage;
    /// Shown while it is off.
    engine::Ref<engine::Image> offImage;
    /// The button's music state.
    bool isMusicActive = true;

    /// Inverts the state, applies and stores it, and sends the toggle event.
    void ToggleMusic();

  protected:
    void OnStart() override;
    /// Follows the sound switch, which another button turns.
    void OnUpdate() override { RefreshImages(); }

  private:
    engine::Routine StartBody();
    void RefreshImages();
};

}  // namespace tumblix
