#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/social/ISocialNetwork.h"

namespace services::social {

/// Scriptable social network for tests: it keeps every request and answers only when the test
/// says so (AnswerInit, AnswerLogin, AnswerGraph, AnswerShare), at once, on the caller's thread.
class FakeSocialNetwork final : public ISocialNetwork {
  public:
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideGame) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    void Api(std::string_view query, HttpMethod method,
             std::function<void(const GraphResult&)> callback) override;
    void ShareLink(const LinkShareContent& content,
                   std::function<void(const ShareResult&)> callback) override;
    void FeedShare(const FeedShareContent& content,
                   std::function<void(const ShareResult&)> callback) override;
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }

    /// Finishes the start: `success` becomes IsInitialized(), then the init callback runs.
    void AnswerInit(bool success);
    /// Runs the hide callback given to Init (false: screens cover the game).
    void HideGame(bool isGameShown);
    /// Answers the oldest open log-in; `loggedInAfter` becomes IsLoggedIn(). False when none.
    bool AnswerLogin(const LoginResult& result, bool loggedInAfter);
    /// Answers the oldest open graph request. False when none.
    bool AnswerGraph(const GraphResult& result);
    /// Answers the oldest open share (link or feed). False when none.
    bool AnswerShare(const ShareResult& result);

    int initCalls = 0;
    int activations = 0;
    bool initialized = false;
    bool loggedIn = false;
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<std::string> graphQueries;
    std::vector<LinkShareContent> linkShares;
    std::vector<FeedShareContent> feedShares;
    std::vector<std::string> openedUrls;

  private:
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
    std::vector<std::function<void(const LoginResult&)>> logins_;
    std::vector<std::function<void(const GraphResult&)>> graphs_;
    std::vector<std::function<void(const ShareResult&)>> shares_;
};

}  // namespace services::social
