/*
 * Builds a picture address by joining text: id "42" at 100 by 50 adds
 * "42/picture?width=100&height=50" to the base.
 */
#include "game/social/FriendInfo.h"

namespace tumblix {

std::string FriendInfo::GetPictureUrl(const std::string& graphBaseUrl, int width,
                                      int height) const {
    return graphBaseUrl + friendId + "/picture?width=" + std::to_string(width) +
           "&height=" + std::to_string(height);
}

}  // namespace tumblix
