/*
 * Gives the social network manager its links and enables it, doing nothing if there is no manager.
 */
#include "game/social/SocialStartUp.h"

#include <memory>

#include "game/social/SocialHelper.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialServiceSettings.h"

namespace tumblix {

void SocialStartUp::SwitchOn() {
    SocialManager* social = SocialManager::Instance();
    if (social == nullptr) return;
    SocialServiceSettings settings = SocialServiceSettings::Load();
    social->GOOGLE_PLAY_SHARER = settings.googlePlaySharer;
    // A provider installed earlier is kept.
    if (!social->socialHelper) social->socialHelper = std::make_shared<SocialHelper>(settings);
    // Comes last, so that the links are in place before the manager is enabled.
    social->SetEnabled(true);
}

}  // namespace tumblix
