#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/analytics/LogParameters.h"
#include "game/core/SingletonComponent.h"

namespace tumblix {

/// The Game Center service of the platform. No request reaches it in this game: the score,
/// achievement and display operations do nothing and the leaderboard table stays empty; the
/// manager marks itself ready when it starts and forwards a user name to the player identity
/// service. Main thread only.
class GameCenterManager final : public SingletonComponent<GameCenterManager> {
  public:
    /// Seconds between the identity service being ready and the name update.
    static constexpr float kUpdateNameDelay = 5.0f;

    bool isLoggedIn = false;
    /// Parameters of the login event.
    LogParameters logDict;
    /// Leaderboard key -> the service's leaderboard name; never filled in this game.
    std::map<std::string, std::string> leaderboardDict;

    /// The login answer: flag, the event "GC_Login_Finish" with "LoginResult" = "True" or
    /// "False", kAuthFailed when it failed, then the manager is ready.
    void ProcessAuthentication(bool success);
    static constexpr const char* kAuthFailed = "Failed to authenticate";
    static constexpr const char* EVENT_LOGIN_FINISH = "GC_Login_Finish";
    /// Waits for the player identity service, then 5 seconds, then passes `userName` to its
    /// UpdateDisplayName without a callback.
    engine::Routine UpdatePlayfabName(std::string userName);
    /// The name stored for `leaderboardKey`, or none.
    std::optional<std::string> GetLeaderboardName(const std::string& leaderboardKey) const;
    /// No platform service: these do nothing.
    void SendScore(const std::string& leaderboardKey, int score) {
        (void)leaderboardKey, (void)score;
    }
    void ReportAchievement(const std::string& achievementName, double progress) {
        (void)achievementName, (void)progress;
    }
    void ShowLeaderboardUI(const std::string& leaderboardKey) { (void)leaderboardKey; }
    void ShowAchievementsUI() {}

    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override { SetManagerReady(); }
};

}  // namespace tumblix
