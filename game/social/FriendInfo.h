#pragma once

#include <string>

namespace tumblix {

/// A friend on the social network: id and name, and the address of the friend's picture.
class FriendInfo {
  public:
    std::string friendId;
    std::string friendName;

    FriendInfo(std::string fId, std::string fName)
        : friendId(std::move(fId)), friendName(std::move(fName)) {}

    /// `graphBaseUrl` (ending in a slash), the id, "/picture?width=", `width`, "&height=",
    /// `height`.
    std::string GetPictureUrl(const std::string& graphBaseUrl, int width, int height) const;
};

}  // namespace tumblix
