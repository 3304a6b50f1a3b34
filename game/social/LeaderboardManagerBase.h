#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/analytics/LogParameters.h"
#include "game/core/SingletonComponent.h"
#include "game/social/PlayFabManager.h"

namespace tumblix {

/// What the platform's game-service managers share: no request reaches a platform service in
/// this game, so the score, achievement and display operations do nothing and the leaderboard
/// table stays empty; the manager marks itself ready when it starts and forwards a user name to
/// the player identity service. `Derived` is the manager class (one instance each). Main thread
/// only.
template <class Derived>
class LeaderboardManagerBase : public SingletonComponent<Derived> {
  public:
    /// Seconds between the identity service being ready and the name update.
    static constexpr float kUpdateNameDelay = 5.0f;

    bool isLoggedIn = false;
    /// Parameters of the login event.
    LogParameters logDict;
    /// Leaderboard key -> the service's leaderboard name; never filled in this game.
    std::map<std::string, std::string> leaderboardDict;

    /// Waits for the player identity service, then kUpdateNameDelay seconds, then passes
    /// `userName` to its UpdateDisplayName without a callback.
    engine::Routine UpdatePlayfabName(std::string userName) {
        co_await PlayFabManager::WaitForActivation();
        co_await engine::WaitForSeconds(kUpdateNameDelay);
        if (PlayFabManager* identity = PlayFabManager::Instance())
            identity->UpdateDisplayName(userName, nullptr);
    }
    /// The name stored for `leaderboardKey`, or none.
    std::optional<std::string> GetLeaderboardName(const std::string& leaderboardKey) const {
        const auto it = leaderboardDict.find(leaderboardKey);
        if (it == leaderboardDict.end()) return std::nullopt;
        return it->second;
    }
    /// No platform service: these do nothing.
    void SendScore(const std::string&, int) {}
    void ReportAchievement(const std::string&, double) {}
    void ShowLeaderboardUI(const std::string&) {}
    void ShowAchievementsUI() {}

    static engine::WaitUntil WaitForActivation() {
        return SingletonComponent<Derived>::ActivationWait();
    }

  protected:
    void OnStart() override { this->SetManagerReady(); }
};

}  // namespace tumblix
