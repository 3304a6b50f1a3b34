/*
 * Implements an ad manager that answers both show requests with false on the spot, becomes ready
 * once the data store is, and passes a removal on to the shared SaveAdsRemoved.
 */
#include "game/ads/AdManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsRemovalStore.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LogVelmoraConstants.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"

namespace tumblix {

void AdManager::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine AdManager::StartUp() {
    co_await DataManager::WaitForActivation();
    removeAds = true;  // the stored record is not read: this manager never shows ads
    SetManagerReady();
}

void AdManager::SetFyberSettings(const std::optional<std::string>& appId,
                                 const std::optional<std::string>& clientSecurityToken) {
    // Both values are checked before either is stored, so the pair changes together: an id with an
    // empty token leaves the old pair in place. Each optional is tested before it is dereferenced.
    if (!appId || appId->empty() || !clientSecurityToken || clientSecurityToken->empty()) {
        engine::Log::Error(kFyberSettingsError);
        return;
    }
    fyberAppId = appId;
    fyberClientSecurityToken = clientSecurityToken;
}

void AdManager::RemoveAds() {
    // Set before the event runs, so a subscriber that asks IsAdsRemoved() already gets true.
    removeAds = true;
    SaveAdsRemoved("AdManager");
    if (OnRemoveAds.HasSubscribers()) OnRemoveAds.Invoke();
    LogManager::LogCustom(LogVelmoraConstants::EVENT_REMOVE_ADS);
}

void AdManager::ShowInterstitial(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}

void AdManager::ShowRewardedVideoAd(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}

}  // namespace tumblix
