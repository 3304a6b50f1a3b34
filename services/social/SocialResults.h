#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace services::social {

/// Answer to a log-in: cancelled by the player, or failed with an error text (empty on success).
struct LoginResult {
    /// The player closed the log-in screen without logging in; default false.
    bool cancelled = false;
    /// Why the log-in failed; empty when it did not.
    std::string error{};
};

/// Answer to a graph request: the result's dictionary, or an error text.
struct GraphResult {
    /// Why the request failed; empty when it did not.
    std::string error{};
    /// The result's dictionary (an object; empty object on failure).
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
};

/// Answer to a link or feed share.
struct ShareResult {
    /// The player closed the share screen; default false.
    bool cancelled = false;
    /// Why the share failed; empty when it did not.
    std::string error{};
    /// Id of the post made; empty when none was reported.
    std::string postId{};
};

/// A link share: the address shared, its title, description and picture.
struct LinkShareContent {
    std::string contentUrl{};
    std::string contentTitle{};
    std::string contentDescription{};
    std::string photoUrl{};
};

/// A story on a feed ("" as recipient is the player's own feed).
struct FeedShareContent {
    std::string toId{};
    std::string link{};
    std::string linkName{};
    std::string linkCaption{};
    std::string linkDescription{};
    std::string picture{};
    std::string mediaSource{};
};

/// Request methods of the social graph.
enum class HttpMethod { GET = 0, POST = 1, DELETE = 2 };

}  // namespace services::social
