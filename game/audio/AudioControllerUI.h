#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace tumblix {

/// The sound button: shows whether sound is on, toggles it, stores it in `isSoundEnabled` of
/// CommonData (saved at once) and sends "ToggleAudio_True" or "ToggleAudio_False".
class AudioControllerUI : public engine::Component {
  public:
    /// Prefix of the toggle event; "True" or "False" follows.
    static constexpr const char* kToggleEventPrefix = "ToggleAudio_";

    /// A mark shown while sound is off; when set, the two images below are not touched.
    engine::Ref<engine::Image> muteIcon;
    /// Shown while sound is on (without `muteIcon`).
    engine::Ref<engine::Image> onImage;
    /// Shown while sound is off (without `muteIcon`).
    engine::Ref<engine::Image> offImage;
    /// The button's sound state.
    bool isSoundActive = true;

    /// Inverts the state, stores and saves it, applies it and sends the toggle event.
    void ToggleSound();

  protected:
    void OnStart() override;

  private:
    engine::Routine StartBody();
    void RefreshSound();
    void RefreshImages();
};

}  // namespace tumblix
