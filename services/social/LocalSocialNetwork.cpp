/*
 * Plays the social network locally, from a profile file and a log of the calls. Requests build
 * their result at once, but Answer delivers it through the main-thread queue, so a caller gets it
 * after its request has returned. Log-in is the exception: it keeps one callback while its screen
 * is up, and CloseLogin runs that callback directly. Graph requests and shares need an earlier
 * accepted log-in and otherwise answer with an error; none of them checks that Init has succeeded.
 */
#include "services/social/LocalSocialNetwork.h"

#include <optional>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/social/SocialLoginScreen.h"
#include "services/social/SocialProfile.h"

namespace services::social {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotLoggedIn = "the player is not logged in";
// Api compares the whole query text with these paths, so another field order or an added parameter
// counts as an unknown request.
constexpr const char* kMePath = "/me?fields=id,name";
constexpr const char* kFriendsPath = "/me/friends?fields=id,name";

eventlog::JsonLineLogSetup LogSetup(const LocalSocialSettings& settings,
                                    eventlog::TraceHook trace) {
    // With an empty data folder this is a relative path, so the file lands under the current
    // folder.
    return {.file = settings.dataDir / LocalSocialNetwork::kSharesFile, .trace = std::move(trace)};
}

}  // namespace

// The log setup reads the member settings_, not the parameter, which has already been moved from.
// This relies on settings_ being declared before log_ in the class.
LocalSocialNetwork::LocalSocialNetwork(engine::Engine& engine, LocalSocialSettings settings,
                                       eventlog::TraceHook trace)
    : engine_(engine),
      settings_(std::move(settings)),
      log_(kBackend, LogSetup(settings_, std::move(trace))) {}

// Builds one log line from the call, the app id, the name if there is one, and the parameters.
// Parameters are written last, so one with the key "appId" or "name" would replace the value set
// before it.
void LocalSocialNetwork::Record(const char* call, const std::string& name, Json params) {
    Json line = log_.Line(call);
    line["appId"] = settings_.appId;
    if (!name.empty()) line["name"] = name;
    if (params.is_object())
        for (const auto& [key, value] : params.items()) line[key] = value;
    log_.Append(line, name, params);
}

// Callback and result move into the queued task, so neither depends on the caller's variables when
// it runs. An empty callback queues nothing.
template <class Result>
void LocalSocialNetwork::Answer(std::function<void(const Result&)> callback, Result result) {
    if (!callback) return;
    engine_.mainThread().Post(
        [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete,
                              std::function<void(bool isGameShown)> onHideGame) {
    onHideGame_ = std::move(onHideGame);
    Record("init", "", Json::object());
    engine_.mainThread().Post([this, done = std::move(onInitComplete)] {
        // Decided inside the queued task, so IsInitialized() stays false until it has run. An
        // empty app id leaves it false, yet the callback still runs and has to ask.
        initialized_ = !settings_.appId.empty();
        if (done) done();
    });
}

void LocalSocialNetwork::ActivateApp() {
    Record("activateApp", "", Json::object());
}

void LocalSocialNetwork::LogInWithReadPermissions(
    const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> callback) {
    // There is room for one callback and one screen, so a second request is turned down here,
    // unrecorded, and the log-in in progress goes on undisturbed.
    if (loginScreen_) {
        Answer(std::move(callback), LoginResult{.error = "a log-in screen is already shown"});
        return;
    }
    Json asked = Json::array();
    for (const std::string& permission : permissions) asked.push_back(permission);
    Record("login", "", Json{{"permissions", asked}});
    // A missing profile is no error at this point: the screen just opens with an empty name.
    std::string ignored;
    const std::optional<SocialProfile> profile = SocialProfile::Load(settings_.dataDir, ignored);
    loginCallback_ = std::move(callback);
    loginScreen_ = SocialLoginScreen::Build(
        engine_, profile ? profile->name : std::string(),
        [this] {
            std::string error;
            // The profile is loaded afresh on accept, and this load decides the outcome: success
            // logs the player in, failure passes its error to the callback.
            if (SocialProfile::Load(settings_.dataDir, error)) {
                CloseLogin(LoginResult{}, true);
            } else {
                CloseLogin(LoginResult{.error = error}, false);
            }
        },
        [this] { CloseLogin(LoginResult{.cancelled = true}, false); },
        settings_.loginTexts ? settings_.loginTexts() : LoginScreenTexts{});
    // Pairs with the call with true in CloseLogin, so whatever the game pauses here is resumed on
    // accept, failure and cancel alike.
    if (onHideGame_) onHideGame_(false);
}

// Ends the log-in for each outcome in a fixed order: the screen goes, the state changes, the
// result is recorded, the game is told it is visible, and the requester hears last.
void LocalSocialNetwork::CloseLogin(const LoginResult& result, bool loggedIn) {
    if (engine::SceneObject* screen = loginScreen_.get()) engine_.Destroy(screen);
    loginScreen_ = nullptr;
    // A cancelled or failed attempt does not log out a player who was already logged in.
    loggedIn_ = loggedIn_ || loggedIn;
    Record("loginResult", "",
           Json{{"result", result.cancelled ? "cancelled" : (loggedIn ? "accepted" : "failed")},
                {"error", result.error}});
    if (onHideGame_) onHideGame_(true);
    // Taken out of the member before it runs, because the callback may start a new log-in, which
    // stores its own callback there. The screen reference is already null, so that log-in is
    // accepted.
    std::function<void(const LoginResult&)> callback = std::move(loginCallback_);
    loginCallback_ = nullptr;
    if (callback) callback(result);
}

void LocalSocialNetwork::Api(std::string_view query, HttpMethod method,
                             std::function<void(const GraphResult&)> callback) {
    // Recorded before the checks, so refused graph requests show up in the log too, unlike refused
    // shares.
    Record("graph", std::string(query), Json{{"method", static_cast<int>(method)}});
    GraphResult answer;
    std::string error;
    // The checks run in order: a logged-out player gets the log-in error even for an unknown path,
    // and the profile is read only for a known GET request.
    if (!loggedIn_) {
        answer.error = kNotLoggedIn;
    } else if (method != HttpMethod::GET || (query != kMePath && query != kFriendsPath)) {
        answer.error = "unknown graph request " + std::string(query);
    } else if (const std::optional<SocialProfile> profile =
                   SocialProfile::Load(settings_.dataDir, error)) {
        if (query == kMePath) {
            answer.result = Json{{"id", profile->id}, {"name", profile->name}};
        } else {
            answer.result = Json{{"data", profile->friends}};
        }
    } else {
        answer.error = error;
    }
    Answer(std::move(callback), std::move(answer));
}

void LocalSocialNetwork::ShareLink(const LinkShareContent& content,
                                   std::function<void(const ShareResult&)> callback) {
    if (!loggedIn_) {
        Answer(std::move(callback), ShareResult{.error = kNotLoggedIn});
        return;
    }
    // The counter is raised first, so ids start at "local-post-1". Feed shares use the same
    // counter: a link share followed by a feed share gives 1 and 2. It starts over with each new
    // object.
    const std::string postId = "local-post-" + std::to_string(++posts_);
    Record("shareLink", content.contentUrl,
           Json{{"contentTitle", content.contentTitle},
                {"contentDescription", content.contentDescription},
                {"photoUrl", content.photoUrl},
                {"postId", postId}});
    Answer(std::move(callback), ShareResult{.postId = postId});
}

void LocalSocialNetwork::FeedShare(const FeedShareContent& content,
                                   std::function<void(const ShareResult&)> callback) {
    // A refused share returns before the counter and the log are touched, so it uses up no post
    // id.
    if (!loggedIn_) {
        Answer(std::move(callback), ShareResult{.error = kNotLoggedIn});
        return;
    }
    const std::string postId = "local-post-" + std::to_string(++posts_);
    Record("feedShare", content.link,
           Json{{"toId", content.toId},
                {"linkName", content.linkName},
                {"linkCaption", content.linkCaption},
                {"linkDescription", content.linkDescription},
                {"picture", content.picture},
                {"mediaSource", content.mediaSource},
                {"postId", postId}});
    Answer(std::move(callback), ShareResult{.postId = postId});
}

void LocalSocialNetwork::OpenURL(const std::string& url) {
    // Recorded in both modes, so a run that does not open addresses still leaves a trace of them.
    Record("openURL", url, Json::object());
    if (settings_.openUrls) {
        engine::App::OpenURL(url);
    } else {
        engine::Log::Info("SocialNetwork :: OpenURL :: " + url + " (not opened in this run)");
    }
}

}  // namespace services::social
