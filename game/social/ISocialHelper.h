#pragma once

#include <string>

namespace tumblix {

/// Provider of the game's links for the social network manager.
class ISocialHelper {
  public:
    virtual ~ISocialHelper() = default;
    /// The store page of the game.
    virtual std::string GetAppDownloadLink() = 0;
    /// The address shared as link and picture.
    virtual std::string GetSocialShareLink() = 0;
    /// The game's page on the social network.
    virtual std::string GetFacebookPage() = 0;
};

}  // namespace tumblix
