#pragma once

namespace tumblix {

/// The start-up's social step: installs the game's links (from the social service settings)
/// on the social-network manager and switches it on.
class SocialStartUp {
  public:
    static void SwitchOn();
};

}  // namespace tumblix
