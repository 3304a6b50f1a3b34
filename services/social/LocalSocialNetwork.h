#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "services/eventlog/JsonLineLog.h"
#include "services/social/ISocialNetwork.h"
#include "services/social/SocialLoginScreen.h"

namespace engine {
class Engine;
}

namespace services::social {

/// Settings of the local social network.
struct LocalSocialSettings {
    /// App id of the build; empty makes the start fail (as the outside service does). Default
    /// empty.
    std::string appId{};
    /// Data folder holding the profile file (social/profile.json). Default empty (the current
    /// folder).
    std::filesystem::path dataDir{};
    /// Open addresses with the desktop's handler; off in scripted and headless runs, where they
    /// are logged instead. Default true.
    bool openUrls = true;
    /// The words of the log-in screen, asked for each time it opens (so they follow the
    /// game's language). Default none: the English words.
    std::function<LoginScreenTexts()> loginTexts{};
    /// The name a first log-in offers: the system user's name. Default empty (then the
    /// environment's USER or USERNAME is read).
    std::string systemUserName{};
};

/// Local stand-in for the social network. The start answers on the next frame; the log-in
/// shows its own screen in the game window (LoginAcceptButton / LoginCancelButton), covering
/// the game meanwhile. Without a profile file the screen asks for a name (the system user's at
/// first) and the accepted log-in makes the profile (a new id, that name, no friends) and
/// stores it in the data folder (written beside it, then renamed over it); graph answers come
/// from the profile file; link and feed shares are
/// recorded as JSON lines in <data>/social/shares.jsonl and the trace (backend
/// "SocialNetwork"), as are the start, activations, log-ins and opened addresses. The client
/// token is never written anywhere.
class LocalSocialNetwork final : public ISocialNetwork {
  public:
    /// Trace and file name of the service.
    static constexpr const char* kBackend = "SocialNetwork";
    /// File of the recorded calls inside the data folder.
    static constexpr const char* kSharesFile = "social/shares.jsonl";

    /// `engine` must outlive the service; `trace` receives every recorded call.
    LocalSocialNetwork(engine::Engine& engine, LocalSocialSettings settings,
                       eventlog::TraceHook trace);

    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideGame) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    void Api(std::string_view query, HttpMethod method,
             std::function<void(const GraphResult&)> callback) override;
    void ShareLink(const LinkShareContent& content,
                   std::function<void(const ShareResult&)> callback) override;
    void FeedShare(const FeedShareContent& content,
                   std::function<void(const ShareResult&)> callback) override;
    void OpenURL(const std::string& url) override;

    /// True while the log-in screen is up.
    bool IsLoginScreenShown() const { return static_cast<bool>(loginScreen_); }

  private:
    void Record(const char* call, const std::string& name, nlohmann::ordered_json params);
    void CloseLogin(const LoginResult& result, bool loggedIn);
    /// Makes and stores the profile of a first log-in; false (with `error`) when it cannot be
    /// stored.
    bool CreateProfile(const std::string& typedName, std::string& error);
    /// The name a first log-in offers.
    std::string DefaultName() const;
    template <class Result>
    void Answer(std::function<void(const Result&)> callback, Result result);

    engine::Engine& engine_;
    LocalSocialSettings settings_;
    eventlog::JsonLineLog log_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    int posts_ = 0;
    std::function<void(bool)> onHideGame_;
    std::function<void(const LoginResult&)> loginCallback_;
    engine::Ref<engine::SceneObject> loginScreen_;
};

}  // namespace services::social
