/*
 * Asks the ad manager for the banner once this component starts, if a manager exists.
 */
#include "game/ads/ShowBannerAd.h"

#include "game/ads/AdmobManager.h"

namespace tumblix {

void ShowBannerAd::OnStart() {
    if (AdmobManager* manager = AdmobManager::Instance()) manager->ShowBannerAd();
}

}  // namespace tumblix
