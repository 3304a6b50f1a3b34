#pragma once

#include <string>

#include "game/social/LeaderboardManagerBase.h"

namespace tumblix {

/// The Google Play Games service of the platform (see LeaderboardManagerBase).
class GooglePlayManager final : public LeaderboardManagerBase<GooglePlayManager> {
  public:
    /// Marks the manager ready (the login itself is the platform's).
    void LogInGooglePlay() { SetManagerReady(); }
    /// No platform service: does nothing.
    void UnlockAchievement(const std::string&) {}
};

}  // namespace tumblix
