#pragma once

#include "engine/core/Component.h"

namespace tumblix {

/// The restart control.
class MainUI : public engine::Component {
  public:
    /// The restart button's handler: logs "InGame_Restart", reports the attempt as a play that
    /// was not won (the play count rises, progress stays), then restarts the level with an
    /// interstitial ad.
    void RestartButtonClicked();
};

}  // namespace tumblix
