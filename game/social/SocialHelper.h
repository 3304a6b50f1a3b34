#pragma once

#include "game/social/ISocialHelper.h"
#include "game/social/SocialServiceSettings.h"

namespace tumblix {

/// The game's links for the social network manager, from the social service settings.
class SocialHelper final : public ISocialHelper {
  public:
    explicit SocialHelper(SocialServiceSettings settings) : settings_(std::move(settings)) {}

    std::string GetAppDownloadLink() override { return settings_.appDownloadLink; }
    std::string GetSocialShareLink() override { return settings_.socialShareLink; }
    std::string GetFacebookPage() override { return settings_.facebookPage; }

  private:
    SocialServiceSettings settings_;
};

}  // namespace tumblix
