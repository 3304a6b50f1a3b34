/*
 * Hands a user name to the player identity service after a wait, and looks up leaderboard names by
 * key.
 */
#include "game/social/GooglePlayManager.h"

#include "engine/core/Log.h"
#include "game/analytics/LogManager.h"
#include "game/social/PlayFabManager.h"

namespace tumblix {

engine::Routine GooglePlayManager::UpdatePlayfabName(std::string userName) {
    co_await PlayFabManager::WaitForActivation();
    co_await engine::WaitForSeconds(kUpdateNameDelay);
    // Fetched only after both waits and checked for null, since the service may be gone by then.
    if (PlayFabManager* identity = PlayFabManager::Instance())
        identity->UpdateDisplayName(userName, nullptr);
}

std::optional<std::string> GooglePlayManager::GetLeaderboardName(
    const std::string& leaderboardKey) const {
    const auto it = leaderboardDict.find(leaderboardKey);
    if (it == leaderboardDict.end()) return std::nullopt;
    return it->second;
}

}  // namespace tumblix
