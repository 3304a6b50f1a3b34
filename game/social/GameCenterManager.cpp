#include "game/social/GameCenterManager.h"

#include "engine/core/Log.h"
#include "game/analytics/LogManager.h"
#include "game/social/PlayFabManager.h"

namespace tumblix {

engine::Routine GameCenterManager::UpdatePlayfabName(std::string userName) {
    co_await PlayFabManager::WaitForActivation();
    co_await engine::WaitForSeconds(kUpdateNameDelay);
    if (PlayFabManager* identity = PlayFabManager::Instance())
        identity->UpdateDisplayName(userName, nullptr);
}

std::optional<std::string> GameCenterManager::GetLeaderboardName(
    const std::string& leaderboardKey) const {
    const auto it = leaderboardDict.find(leaderboardKey);
    if (it == leaderboardDict.end()) return std::nullopt;
    return it->second;
}

void GameCenterManager::ProcessAuthentication(bool success) {
    isLoggedIn = success;
    logDict.clear();
    logDict.emplace("LoginResult", std::string(success ? "True" : "False"));
    LogManager::LogCustom(EVENT_LOGIN_FINISH, logDict);
    if (!success) engine::Log::Info(kAuthFailed);
    SetManagerReady();
}

}  // namespace tumblix
