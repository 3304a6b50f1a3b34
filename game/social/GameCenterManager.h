#pragma once

#include "game/social/LeaderboardManagerBase.h"

namespace tumblix {

/// The Game Center service of the platform (see LeaderboardManagerBase), with its login answer.
class GameCenterManager final : public LeaderboardManagerBase<GameCenterManager> {
  public:
    /// The login answer: flag, the event "GC_Login_Finish" with "LoginResult" = "True" or
    /// "False", kAuthFailed when it failed, then the manager is ready.
    void ProcessAuthentication(bool success);
    static constexpr const char* kAuthFailed = "Failed to authenticate";
    static constexpr const char* EVENT_LOGIN_FINISH = "GC_Login_Finish";
};

}  // namespace tumblix
