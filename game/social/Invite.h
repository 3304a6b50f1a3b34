#pragma once

#include <string>

namespace tumblix {

/// An invitation to share: title, message, call-to-action text and the deep link.
struct Invite {
    std::string TitleText{};
    std::string MessageText{};
    std::string CallToActionText{};
    /// An absolute address.
    std::string DeepLinkUrl{};
};

}  // namespace tumblix
