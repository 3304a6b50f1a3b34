/*
 * Records a login answer and logs it as an event before marking the manager ready.
 */
#include "game/social/GameCenterManager.h"

#include "engine/core/Log.h"
#include "game/analytics/LogManager.h"

namespace tumblix {

void GameCenterManager::ProcessAuthentication(bool success) {
    isLoggedIn = success;
    logDict.clear();
    logDict.emplace("LoginResult", std::string(success ? "True" : "False"));
    LogManager::LogCustom(EVENT_LOGIN_FINISH, logDict);
    if (!success) engine::Log::Info(kAuthFailed);
    // Reached after a failed login too, so being ready does not imply isLoggedIn.
    SetManagerReady();
}

}  // namespace tumblix
