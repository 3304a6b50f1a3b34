#pragma once

#include "game/presentation/PopUpBase.h"

namespace tumblix {

/// The in-game menu, opened from the game scene's top bar: continue closes it, restart
/// restarts the attempt (as the in-level restart, without an interstitial), main menu only
/// logs (the game has no menu scene).
class SettingsPopUp : public PopUpBase {
  public:
    /// Logs "ContinueButtonClicked" and closes the pop-up.
    void ContinueButtonClicked();
    /// Logs "MainMenuButtonClicked"; the pop-up stays open.
    void MainMenuButtonClicked();
    /// Logs "RestartButtonClicked", records the abandoned attempt as the in-level restart
    /// does, closes the pop-up and reloads the level without an interstitial.
    void RestartButtonClicked();

    std::string ClassName() const override { return "SettingsPopUp"; }
};

}  // namespace tumblix
