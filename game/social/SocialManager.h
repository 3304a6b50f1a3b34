#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/social/FriendInfo.h"
#include "game/social/ISocialHelper.h"
#include "services/social/SocialResults.h"

namespace services::social {
class ISocialNetwork;
}

namespace tumblix {

/// The manager of the social network (the service installed on the engine,
/// services::social::SocialNetwork): starts it when the manager is created, stills the game
/// while its screens cover it, logs the player in, reads the player's and the friends' ids and
/// names, shares a link or a feed story, opens the game's page and a store-share page. Every
/// outcome is an analytics event. Main thread only.
class SocialManager final : public SingletonComponent<SocialManager> {
  public:
    static constexpr const char* kInitFailed = "Failed to Initialize the Facebook SDK";
    static constexpr const char* kPermissionsNull =
        "SocialManagar :: SetUserPermissions :: Permissions cannot be null";
    static constexpr const char* kMePath = "/me?fields=id,name";
    static constexpr const char* kFriendsPath = "/me/friends?fields=id,name";
    /// Seconds the friend-sync routine waits.
    static constexpr float kSyncFriendsDelay = 2.0f;
    /// Seconds after opening the game's page before the callback runs.
    static constexpr float kLikeCallbackDelay = 2.0f;
    /// Seconds after opening the store-share page before the callback runs.
    static constexpr float kStoreShareCallbackDelay = 3.0f;

    static constexpr const char* EVENT_LOGIN_CANCEL = "LogInFacebookCancel";
    static constexpr const char* EVENT_LOGIN_SUCCESS = "LogInFacebookSuccess";
    static constexpr const char* EVENT_LOGIN_ERROR = "LogInFacebookError";
    static constexpr const char* EVENT_SHARE_LINK = "ShareLinkOnFacebook";
    static constexpr const char* EVENT_SHARE_LINK_FAIL = "ShareLinkOnFacebookFail";
    static constexpr const char* EVENT_SHARE_LINK_SUCCESS = "ShareLinkOnFacebookSuccess";
    static constexpr const char* EVENT_SHARE_FEED = "FBShareFeed";
    static constexpr const char* EVENT_SHARE_FEED_FAIL = "FBShareFeedFail";
    static constexpr const char* EVENT_SHARE_FEED_SUCCESS = "FBShareFeedSuccess";

    /// Friends by their social-network id; filled by RequestFriendsDetails, never persisted.
    std::map<std::string, FriendInfo> friendDict;
    /// Switch of the friend-sync routine; default true.
    bool enableSyncFriends = true;
    /// Prefix of the store-share page (a setting); the download link is appended.
    std::string GOOGLE_PLAY_SHARER;
    /// Read permissions asked for at log-in; empty asks for the service's defaults.
    std::vector<std::string> permissions;
    /// Provider of the game's links; the start-up installs one.
    std::shared_ptr<ISocialHelper> socialHelper;
    /// The player's id and name from the last answer to RequestMyDetails; empty until then.
    std::string myId;
    std::string myName;

    /// Logs the player in with `permissions`, unless logged in already (then nothing runs,
    /// not even the callback). The callback gets the logged-in state after the answer.
    void LogInFacebook(std::function<void(bool)> callback);
    /// True when the last answered log-in failed (an error, not a cancel); false before any.
    bool lastLoginFailed = false;
    /// Checks the argument only: null logs kPermissionsNull; `permissions` is unchanged.
    void SetUserPermissions(const std::vector<std::string>* perms);
    /// Graph request for the player's id and name (stored in myId and myName).
    void RequestMyDetails();
    /// Graph request for the friends; new ids are added to friendDict.
    void RequestFriendsDetails();
    /// Shares the download link with `message` after logging in if needed.
    void ShareLinkOnFacebook(std::string message, std::function<void(bool)> callback);
    /// Posts a feed story with `message`; logged out it starts a log-in and reports false.
    void ShareFeedOnFacebook(std::string message, std::function<void(bool)> callback);
    /// Opens the game's page; the callback gets true 2 seconds later.
    void LikeOnFacebook(std::function<void(bool)> callback);
    /// Opens the store-share page; the callback gets true 3 seconds later.
    void ShareOnGooglePlay(std::function<void(bool)> callback);
    /// The friend with `friendId`, or null; valid until friendDict changes.
    const FriendInfo* GetFriendInfo(const std::string& friendId) const;
    /// The service's logged-in state (false without a service).
    bool IsLoggedIn() const;
    /// The store-share address: GOOGLE_PLAY_SHARER followed by the percent-encoded `link`.
    static std::string StoreShareAddress(const std::string& sharer, const std::string& link);

    /// The service's start answer: activation when it started, kInitFailed otherwise; then
    /// the manager is ready.
    void InitCallback();
    /// Time scale 1 when the game is shown again, 0 while the service's screens cover it.
    void OnHideGame(bool isGameShown);
    void AuthCallbackFacebook(const services::social::LoginResult& result,
                              std::function<void(bool)> callback);
    void FacebookLoginSuccess(const std::function<void(bool)>& callback);
    void GetMeCallback(const services::social::GraphResult& result);
    void GetFriendsCallback(const services::social::GraphResult& result);
    /// Logs the link share's outcome and returns whether it succeeded.
    bool ShareCallbackFacebook(const services::social::ShareResult& result);

    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Routine SyncFriendWithServer();
    engine::Routine ShareLinkOnFacebookAsync(std::string message,
                                             std::function<void(bool)> callback);
    engine::Routine ShareFeedOnFacebookAsync(std::string message,
                                             std::function<void(bool)> callback);
    engine::Routine CallAfterSeconds(float duration, std::function<void(bool)> callback);
    std::shared_ptr<services::social::ISocialNetwork> Service() const;
    bool HasHelper(const char* operation) const;
};

}  // namespace tumblix
