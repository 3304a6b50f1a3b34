/*
 * Connects the game to a replaceable social network service and turns its answers into analytics
 * events, stored names and callbacks. The service is looked up anew for each operation, so a
 * missing one is handled on the spot. Requests go out with a lambda, and those that need the
 * manager again hold a Ref to it and test it when the answer arrives. Shares run as routines,
 * since a link share may have to wait for a log-in first. Links come from socialHelper, which
 * HasHelper must confirm before it is dereferenced.
 */
#include "game/social/SocialManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/analytics/LogManager.h"
#include "game/util/Constants.h"
#include "services/social/ISocialNetwork.h"
#include "services/social/SocialNetwork.h"

namespace tumblix {

namespace {

using services::social::GraphResult;
using services::social::HttpMethod;
using services::social::LoginResult;
using services::social::ShareResult;

// A string entry of a graph answer; a value that is not a string counts as absent.
std::string StringEntry(const nlohmann::ordered_json& map, const char* key) {
    // A missing key, a number or null all give an empty string, so callers need only one test and
    // no exception arises from an unexpected type.
    if (!map.is_object()) return {};
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<services::social::ISocialNetwork> SocialManager::Service() const {
    // May be null, so callers test it. The shared pointer they hold keeps the service alive while
    // they use it.
    return services::social::SocialNetwork::Current();
}

// Call this just before using socialHelper, and last in a condition, since a false answer also
// writes an exception line naming `operation`.
bool SocialManager::HasHelper(const char* operation) const {
    if (socialHelper) return true;
    engine::Log::Exception("SocialManager", operation, "no ISocialHelper is installed");
    return false;
}

void SocialManager::OnCreate() {
    SingletonComponent<SocialManager>::OnCreate();
    const auto service = Service();
    if (!service) {
        engine::Log::Warning("SocialManager --> no social network service is installed");
        engine::Log::Info(kInitFailed);
        // Ready even without a service, so that what waits for the manager goes on; the operations
        // test for the service themselves.
        SetManagerReady();
        return;
    }
    if (service->IsInitialized()) {
        // Started before this manager was: it is ready at once (nothing else would mark it).
        service->ActivateApp();
        SetManagerReady();
        return;
    }
    // The service may answer after the manager is gone; the callbacks then do nothing instead of
    // touching a dead object.
    const engine::Ref<SocialManager> self(this);
    service->Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void SocialManager::InitCallback() {
    const auto service = Service();
    // Success is read from the service itself, as the callback brings no result. Both branches end
    // in readiness, so a failed start holds nobody up.
    if (service && service->IsInitialized()) {
        service->ActivateApp();
    } else {
        engine::Log::Info(kInitFailed);
    }
    SetManagerReady();
}

void SocialManager::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SocialManager::OnStart() {
    StartRoutine(SyncFriendWithServer());
}

engine::Routine SocialManager::SyncFriendWithServer() {
    if (!enableSyncFriends) co_return;
    co_await engine::WaitForSeconds(kSyncFriendsDelay);
    [[maybe_unused]] const std::size_t held = friendDict.size();
}

bool SocialManager::IsLoggedIn() const {
    const auto service = Service();
    return service && service->IsLoggedIn();
}

void SocialManager::LogInFacebook(std::function<void(bool)> callback) {
    // Since the callback is not run here, a caller that waits for it must test IsLoggedIn first,
    // as ShareLinkOnFacebookAsync does.
    if (IsLoggedIn()) return;
    const auto service = Service();
    if (!service) {
        // A made-up failed result takes the same path as a real one: lastLoginFailed becomes true,
        // the error event is logged and the callback gets false, all before this call returns.
        AuthCallbackFacebook(LoginResult{.error = "no social network service is installed"},
                             std::move(callback));
        return;
    }
    const engine::Ref<SocialManager> self(this);
    service->LogInWithReadPermissions(
        permissions, [self, callback = std::move(callback)](const LoginResult& result) {
            if (self) self->AuthCallbackFacebook(result, callback);
        });
}

void SocialManager::AuthCallbackFacebook(const LoginResult& result,
                                         std::function<void(bool)> callback) {
    // Cancelling takes precedence: a result that is cancelled and also carries an error text
    // counts as a cancel, leaves this false and logs only the cancel event.
    lastLoginFailed = !result.cancelled && !result.error.empty();
    if (result.cancelled) {
        LogManager::LogCustom(EVENT_LOGIN_CANCEL);
    } else if (result.error.empty()) {
        FacebookLoginSuccess(callback);
    } else {
        LogManager::LogCustom(EVENT_LOGIN_ERROR);
    }
    // Passes the service's present state rather than the result, so an answer without an error
    // still reports false if the service does not hold the player as logged in.
    if (callback) callback(IsLoggedIn());
}

void SocialManager::FacebookLoginSuccess(const std::function<void(bool)>& callback) {
    (void)callback;
    // An answer without an error is not enough for the success event; the service must confirm the
    // log-in.
    if (IsLoggedIn()) LogManager::LogCustom(EVENT_LOGIN_SUCCESS);
}

void SocialManager::SetUserPermissions(const std::vector<std::string>* perms) {
    if (perms == nullptr) engine::Log::Error(kPermissionsNull);
}

void SocialManager::RequestMyDetails() {
    const auto service = Service();
    if (!service) return;
    const engine::Ref<SocialManager> self(this);
    service->Api(kMePath, HttpMethod::GET, [self](const GraphResult& result) {
        if (self) self->GetMeCallback(result);
    });
}

void SocialManager::GetMeCallback(const GraphResult& result) {
    if (!result.error.empty()) {
        engine::Log::Exception("SocialManager", "GetMeCallback", result.error);
        return;
    }
    const std::string id = StringEntry(result.result, "id");
    // An answer without an id changes nothing, so the earlier id and name stay together. With an
    // id but no name, myName becomes empty rather than keeping another answer's name.
    if (id.empty()) return;
    myId = id;
    myName = StringEntry(result.result, "name");
}

void SocialManager::RequestFriendsDetails() {
    const auto service = Service();
    if (!service) return;
    const engine::Ref<SocialManager> self(this);
    service->Api(kFriendsPath, HttpMethod::GET, [self](const GraphResult& result) {
        if (self) self->GetFriendsCallback(result);
    });
}

void SocialManager::GetFriendsCallback(const GraphResult& result) {
    if (!result.error.empty()) {
        engine::Log::Exception("SocialManager", "GetFriendsCallback", result.error);
        return;
    }
    // Both branches yield an iterator of the same value, so the one comparison with end() covers a
    // non-object answer as well as an object without "data".
    const auto data = result.result.is_object() ? result.result.find("data") : result.result.end();
    if (data == result.result.end() || !data->is_array()) return;
    for (const auto& entry : *data) {
        const std::string id = StringEntry(entry, "id");
        // Answers only add: if id "7" is held as "Ann" and comes again as "Anna", "Ann" stays, and
        // a friend absent from a later answer is not removed.
        if (id.empty() || friendDict.contains(id)) continue;
        friendDict.emplace(id, FriendInfo(id, StringEntry(entry, "name")));
    }
}

void SocialManager::ShareLinkOnFacebook(std::string message, std::function<void(bool)> callback) {
    StartRoutine(ShareLinkOnFacebookAsync(std::move(message), std::move(callback)));
}

engine::Routine SocialManager::ShareLinkOnFacebookAsync(std::string message,
                                                        std::function<void(bool)> callback) {
    // Log in first. The wait ends when the log-in was answered, so a cancelled log-in fails
    // this share instead of leaving it pending until some later log-in posts it unasked.
    // (The wait's lambda captures only plain pointers: GCC 12 destroys the captures of a
    // temporary awaited lambda twice.)
    const auto answered = std::make_shared<bool>(IsLoggedIn());
    // Starting from the logged-in state matters, because LogInFacebook would return without
    // running its callback and the flag would stay false. The callback shares ownership of the
    // flag, so a late answer can still write to it safely after the routine has ended.
    if (!*answered) LogInFacebook([answered](bool) { *answered = true; });
    const bool* answeredFlag = answered.get();
    // The plain pointer stays valid because `answered` lives in the routine's frame across the
    // wait. A log-in completed by another route ends the wait too.
    co_await engine::WaitUntil([this, answeredFlag] { return *answeredFlag || IsLoggedIn(); });
    const auto service = Service();
    // HasHelper stands last so that its exception line appears only when the log-in and the
    // service are in order.
    if (!IsLoggedIn() || !service || !HasHelper("ShareLinkOnFacebook")) {
        LogManager::LogCustom(EVENT_SHARE_LINK_FAIL);
        if (callback) callback(false);
        co_return;
    }
    const services::social::LinkShareContent content{
        .contentUrl = socialHelper->GetAppDownloadLink(),
        .contentTitle = Constants::APP_TITLE,
        .contentDescription = message,
        .photoUrl = socialHelper->GetSocialShareLink()};
    const engine::Ref<SocialManager> self(this);
    service->ShareLink(content, [self, callback](const ShareResult& result) {
        // If the manager is gone, the share is reported as failed and no outcome event is logged.
        const bool success = self ? self->ShareCallbackFacebook(result) : false;
        if (callback) callback(success);
    });
    // Marks the request as handed over; the outcome has its own event from ShareCallbackFacebook.
    LogManager::LogCustom(EVENT_SHARE_LINK);
}

bool SocialManager::ShareCallbackFacebook(const ShareResult& result) {
    // A post id means the post was made: a success, as is an answer without one.
    const bool success = !result.cancelled && result.error.empty();
    LogManager::LogCustom(success ? EVENT_SHARE_LINK_SUCCESS : EVENT_SHARE_LINK_FAIL);
    return success;
}

void SocialManager::ShareFeedOnFacebook(std::string message, std::function<void(bool)> callback) {
    StartRoutine(ShareFeedOnFacebookAsync(std::move(message), std::move(callback)));
}

engine::Routine SocialManager::ShareFeedOnFacebookAsync(std::string message,
                                                        std::function<void(bool)> callback) {
    // Logged before any check, so this event counts attempts, including those turned away below.
    LogManager::LogCustom(EVENT_SHARE_FEED);
    const auto service = Service();
    if (!IsLoggedIn() || !service) {
        // The log-in only prepares a later attempt: this story is not posted once it succeeds, and
        // the caller has to ask again.
        LogInFacebook(nullptr);
        if (callback) callback(false);
        co_return;
    }
    if (!HasHelper("ShareFeedOnFacebook")) {
        if (callback) callback(false);
        co_return;
    }
    const services::social::FeedShareContent content{.toId = "",
                                                     .link = socialHelper->GetSocialShareLink(),
                                                     .linkName = "",
                                                     .linkCaption = Constants::APP_TITLE,
                                                     .linkDescription = message,
                                                     .picture = socialHelper->GetSocialShareLink(),
                                                     .mediaSource = ""};
    // Only the callback is captured, so the answer can be handled without the manager.
    service->FeedShare(content, [callback](const ShareResult& result) {
        if (!callback) return;
        if (result.cancelled) {
            LogManager::LogCustom(EVENT_SHARE_FEED_FAIL);
            callback(false);
            return;
        }
        const bool success = result.error.empty();
        LogManager::LogCustom(success ? EVENT_SHARE_FEED_SUCCESS : EVENT_SHARE_FEED_FAIL);
        callback(success);
    });
}

void SocialManager::LikeOnFacebook(std::function<void(bool)> callback) {
    const auto service = Service();
    if (service && HasHelper("LikeOnFacebook")) service->OpenURL(socialHelper->GetFacebookPage());
    StartRoutine(CallAfterSeconds(kLikeCallbackDelay, std::move(callback)));
}

std::string SocialManager::StoreShareAddress(const std::string& sharer, const std::string& link) {
    // The link goes into the sharer's query, so its own '?', '&' and '#' must not split it.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = sharer;
    // The unsigned type keeps bytes from 0x80 up positive, so the shift below gives an index from
    // 0 to 15. Each byte is encoded by itself: "a?b=1" becomes "a%3Fb%3D1", and a two-byte UTF-8
    // letter becomes two escapes. Only `link` is encoded; `sharer` is copied as it is.
    for (const unsigned char c : link) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0x0F];
        }
    }
    return address;
}

void SocialManager::ShareOnGooglePlay(std::function<void(bool)> callback) {
    const auto service = Service();
    if (service && HasHelper("ShareOnGooglePlay"))
        service->OpenURL(StoreShareAddress(GOOGLE_PLAY_SHARER, socialHelper->GetAppDownloadLink()));
    StartRoutine(CallAfterSeconds(kStoreShareCallbackDelay, std::move(callback)));
}

engine::Routine SocialManager::CallAfterSeconds(float duration,
                                                std::function<void(bool)> callback) {
    // Parameters are taken by value because the routine outlives the call that started it. The
    // true it passes on means that the time has passed, not that the player did anything on the
    // page.
    co_await engine::WaitForSeconds(duration);
    if (callback) callback(true);
}

const FriendInfo* SocialManager::GetFriendInfo(const std::string& friendId) const {
    const auto it = friendDict.find(friendId);
    // Points into the map itself. Adding friends leaves std::map entries in place, but erasing
    // this one ends the pointer's validity.
    return it != friendDict.end() ? &it->second : nullptr;
}

}  // namespace tumblix
