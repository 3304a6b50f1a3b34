/*
 * Records social requests and holds their callbacks until a test answers them. Log-ins, graph
 * requests and shares each wait in their own queue, answered first in, first out, while Init keeps
 * just its latest pair of callbacks. The public flags change before a callback runs, so the
 * callback sees the state that belongs to its answer.
 */
#include "services/social/FakeSocialNetwork.h"

#include <utility>

namespace services::social {

namespace {

// The callback leaves the queue before it runs, because it may make a new request that appends to
// the same vector. An empty callback still uses up its place and counts as answered.
template <class Callback, class Result>
bool AnswerOldest(std::vector<Callback>& open, const Result& result) {
    if (open.empty()) return false;
    Callback callback = std::move(open.front());
    open.erase(open.begin());
    if (callback) callback(result);
    return true;
}

}  // namespace

void FakeSocialNetwork::Init(std::function<void()> onInitComplete,
                             std::function<void(bool isGameShown)> onHideGame) {
    ++initCalls;
    onInit_ = std::move(onInitComplete);
    onHide_ = std::move(onHideGame);
}

void FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 std::function<void(const LoginResult&)> callback) {
    loginPermissions.push_back(permissions);
    logins_.push_back(std::move(callback));
}

void FakeSocialNetwork::Api(std::string_view query, HttpMethod method,
                            std::function<void(const GraphResult&)> callback) {
    (void)method;
    // The view may not outlive the call, so its text is copied.
    graphQueries.emplace_back(query);
    graphs_.push_back(std::move(callback));
}

void FakeSocialNetwork::ShareLink(const LinkShareContent& content,
                                  std::function<void(const ShareResult&)> callback) {
    linkShares.push_back(content);
    shares_.push_back(std::move(callback));
}

void FakeSocialNetwork::FeedShare(const FeedShareContent& content,
                                  std::function<void(const ShareResult&)> callback) {
    feedShares.push_back(content);
    // Link and feed shares wait in one queue: after a ShareLink and then a FeedShare, the first
    // AnswerShare goes to the link.
    shares_.push_back(std::move(callback));
}

void FakeSocialNetwork::AnswerInit(bool success) {
    // Set first, since the init callback carries no result and has to ask IsInitialized().
    initialized = success;
    if (onInit_) onInit_();
}

void FakeSocialNetwork::HideGame(bool isGameShown) {
    if (onHide_) onHide_(isGameShown);
}

bool FakeSocialNetwork::AnswerLogin(const LoginResult& result, bool loggedInAfter) {
    // Checked here as well as in AnswerOldest, so that an answer without an open log-in leaves
    // loggedIn untouched.
    if (logins_.empty()) return false;
    loggedIn = loggedInAfter;
    return AnswerOldest(logins_, result);
}

bool FakeSocialNetwork::AnswerGraph(const GraphResult& result) {
    return AnswerOldest(graphs_, result);
}

bool FakeSocialNetwork::AnswerShare(const ShareResult& result) {
    return AnswerOldest(shares_, result);
}

}  // namespace services::social
