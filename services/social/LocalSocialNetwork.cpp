/*
 * Answers the social-network calls from a profile file on disk and logs them as JSON lines. A
 * log-in opens a screen whose buttons both end in CloseLogin(), which sets the logged-in state
 * that Api(), ShareLink() and FeedShare() check first. Those three send their results through
 * Answer(), which posts them to the main thread, so a caller never gets its callback from inside
 * its own request. The profile is read from disk each time it is needed, so the file, not a copy
 * in memory, decides what is answered.
 */
#include "services/social/LocalSocialNetwork.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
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
// Api() compares the whole query with these two strings, so another field list or field order
// counts as an unknown request.
constexpr const char* kMePath = "/me?fields=id,name";
constexpr const char* kFriendsPath = "/me/friends?fields=id,name";

eventlog::JsonLineLogSetup LogSetup(const LocalSocialSettings& settings,
                                    eventlog::TraceHook trace) {
    return {.file = settings.dataDir / LocalSocialNetwork::kSharesFile, .trace = std::move(trace)};
}

}  // namespace

// The log is set up from settings_ and not from the parameter, which has already been moved from.
// This relies on settings_ being declared before log_ in the class, since members are built in
// that order.
LocalSocialNetwork::LocalSocialNetwork(engine::Engine& engine, LocalSocialSettings settings,
                                       eventlog::TraceHook trace)
    : engine_(engine),
      settings_(std::move(settings)),
      log_(kBackend, LogSetup(settings_, std::move(trace))) {}

// Builds one log line: the call, the app id, the name if there is one, then the params laid flat
// beside them. A param whose key is already in the line replaces that value, so new params should
// avoid "appId" and "name".
void LocalSocialNetwork::Record(const char* call, const std::string& name, Json params) {
    Json line = log_.Line(call);
    line["appId"] = settings_.appId;
    if (!name.empty()) line["name"] = name;
    if (params.is_object())
        for (const auto& [key, value] : params.items()) line[key] = value;
    log_.Append(line, name, params);
}

template <class Result>
void LocalSocialNetwork::Answer(std::function<void(const Result&)> callback, Result result) {
    // An empty callback posts nothing. Otherwise the posted function owns both callback and result
    // and does not use this object.
    if (!callback) return;
    engine_.mainThread().Post(
        [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete,
                              std::function<void(bool isGameShown)> onHideGame) {
    onHideGame_ = std::move(onHideGame);
    Record("init", "", Json::object());
    // The flag is set before `done` runs, so the callback can ask IsInitialized(). With an empty
    // app id the flag stays false, yet `done` still runs.
    engine_.mainThread().Post([this, done = std::move(onInitComplete)] {
        initialized_ = !settings_.appId.empty();
        if (done) done();
    });
}

void LocalSocialNetwork::ActivateApp() {
    Record("activateApp", "", Json::object());
}

void LocalSocialNetwork::LogInWithReadPermissions(
    const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> callback) {
    // One log-in at a time: a second request gets an error and leaves the first one's screen and
    // callback untouched.
    if (loginScreen_) {
        Answer(std::move(callback), LoginResult{.error = "a log-in screen is already shown"});
        return;
    }
    Json asked = Json::array();
    for (const std::string& permission : permissions) asked.push_back(permission);
    Record("login", "", Json{{"permissions", asked}});
    // A read error is dropped here because the accept handler loads the file again and reports it
    // then.
    std::string ignored;
    const std::optional<SocialProfile> profile = SocialProfile::Load(settings_.dataDir, ignored);
    // A file that is there but does not read is not replaced: the log-in fails, naming it.
    const bool firstLogin =
        !std::filesystem::exists(settings_.dataDir / SocialProfile::kRelativePath);
    // The screen gets one of three names: the profile's if it loads, the default one if there is
    // no file, or an empty one if the file exists but cannot be read. Only the second case shows
    // the name field.
    loginCallback_ = std::move(callback);
    loginScreen_ = SocialLoginScreen::Build(
        engine_, profile ? profile->name : (firstLogin ? DefaultName() : std::string()), firstLogin,
        [this, firstLogin](const std::string& typedName) {
            // A first log-in writes the profile and then goes through the same Load() as a later
            // one, so success means that the stored file can be read back.
            std::string error;
            if (firstLogin && !CreateProfile(typedName, error)) {
                CloseLogin(LoginResult{.error = error}, false);
            } else if (SocialProfile::Load(settings_.dataDir, error)) {
                CloseLogin(LoginResult{}, true);
            } else {
                CloseLogin(LoginResult{.error = error}, false);
            }
        },
        [this] { CloseLogin(LoginResult{.cancelled = true}, false); },
        settings_.loginTexts ? settings_.loginTexts() : LoginScreenTexts{});
    if (onHideGame_) onHideGame_(false);
}

// The result is never empty: the setting comes first, then USER, then USERNAME, then "Player". A
// variable set to an empty text is passed over, so USER="" with USERNAME="ann" gives "ann".
std::string LocalSocialNetwork::DefaultName() const {
    if (!settings_.systemUserName.empty()) return settings_.systemUserName;
    for (const char* variable : {"USER", "USERNAME"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    }
    return "Player";
}

bool LocalSocialNetwork::CreateProfile(const std::string& typedName, std::string& error) {
    // Spaces around the name are dropped; an empty name takes the offered one.
    const std::size_t first = typedName.find_first_not_of(' ');
    // For "  Ann " the first non-space is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters are
    // kept: "Ann". A text of spaces only has no first non-space and takes the default name.
    std::string name = first == std::string::npos
                           ? DefaultName()
                           : typedName.substr(first, typedName.find_last_not_of(' ') - first + 1);
    std::random_device device;
    const std::string id = "local-" + std::to_string(device()) + std::to_string(device());
    const Json profile{{"id", id}, {"name", name}, {"friends", Json::array()}};
    const std::filesystem::path file = settings_.dataDir / SocialProfile::kRelativePath;
    // The text goes to profile.json.tmp in the same folder and is renamed once complete, so a
    // failed write never leaves half a profile under the real name.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    // The error code is not looked at here: without the folder the stream below cannot open, and
    // the `!out` test reports that.
    std::filesystem::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << profile.dump(2) << '\n';
        // Flushing first makes errors of buffered writes show in the test. The enclosing block
        // closes the file before the rename, which Windows may refuse for an open file.
        out.flush();
        if (!out) {
            error = temporary.string() + ": cannot write the profile";
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the clean-up, because remove() overwrites `ec`.
        error = file.string() + ": cannot store the profile: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    Record("profileCreated", name, Json{{"id", id}});
    return true;
}

// Ends a log-in for accept, cancel and failure alike. The screen reference is cleared and the game
// shown again before the callback runs, so a callback may start another log-in at once.
void LocalSocialNetwork::CloseLogin(const LoginResult& result, bool loggedIn) {
    if (engine::SceneObject* screen = loginScreen_.get()) engine_.Destroy(screen);
    loginScreen_ = nullptr;
    // Once logged in, the player stays so: a later log-in that is cancelled or fails does not log
    // out.
    loggedIn_ = loggedIn_ || loggedIn;
    Record("loginResult", "",
           Json{{"result", result.cancelled ? "cancelled" : (loggedIn ? "accepted" : "failed")},
                {"error", result.error}});
    if (onHideGame_) onHideGame_(true);
    // Moved to a local first, so that a log-in started from the callback can store its own
    // callback without it being overwritten here.
    std::function<void(const LoginResult&)> callback = std::move(loginCallback_);
    loginCallback_ = nullptr;
    if (callback) callback(result);
}

void LocalSocialNetwork::Api(std::string_view query, HttpMethod method,
                             std::function<void(const GraphResult&)> callback) {
    // Logged before any check, so refused requests appear too; shares are logged only after the
    // log-in check. The method is written as its number, 0 for GET.
    Record("graph", std::string(query), Json{{"method", static_cast<int>(method)}});
    GraphResult answer;
    std::string error;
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
        // Reached only when Load() failed, so `error` holds its reason.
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
    // Both kinds of share count on the same number: a link share and then a feed story give
    // local-post-1 and local-post-2. Refused shares use up no number, and a new service object
    // starts again at 1.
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
    // Recorded whether or not the address is opened, and without needing a log-in.
    Record("openURL", url, Json::object());
    if (settings_.openUrls) {
        engine::App::OpenURL(url);
    } else {
        engine::Log::Info("SocialNetwork :: OpenURL :: " + url + " (not opened in this run)");
    }
}

}  // namespace services::social
