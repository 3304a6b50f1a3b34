#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/social/SocialResults.h"

namespace services::social {

/// The social-network service as the game uses it. Every answer arrives on the main thread,
/// through the callback given with the request; a callback may be empty.
class ISocialNetwork {
  public:
    virtual ~ISocialNetwork() = default;

    /// Starts the service. `onInitComplete` runs once it has answered (successfully or not;
    /// ask IsInitialized()); `onHideGame` runs with false when the service's own screens cover
    /// the game and with true when they are gone.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    /// True once the service started successfully.
    virtual bool IsInitialized() const = 0;
    /// Reports that the app was activated (opened).
    virtual void ActivateApp() = 0;
    /// True while the player is logged in.
    virtual bool IsLoggedIn() const = 0;
    /// Asks the player to log in with `permissions` (empty: the service's default read
    /// permissions).
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;
    /// A graph request by path ("/me?fields=id,name") and method.
    virtual void Api(std::string_view query, HttpMethod method,
                     std::function<void(const GraphResult&)> callback) = 0;
    /// Shares a link on the player's timeline.
    virtual void ShareLink(const LinkShareContent& content,
                           std::function<void(const ShareResult&)> callback) = 0;
    /// Posts a feed story.
    virtual void FeedShare(const FeedShareContent& content,
                           std::function<void(const ShareResult&)> callback) = 0;
    /// Opens a web address of the network (the game's page, a share page) in the browser.
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace services::social
