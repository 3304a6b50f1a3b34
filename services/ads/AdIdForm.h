#pragma once

#include <string_view>

namespace services::ads {

/// The forms of AdMob ids. A publisher id is "ca-app-pub-" and sixteen digits; an app id is a
/// publisher id, a tilde and ten digits; an ad unit id a publisher id, a slash and ten digits.
class AdIdForm {
  public:
    /// Digits of the publisher number.
    static constexpr int kPublisherDigits = 16;
    /// Digits after the tilde or the slash.
    static constexpr int kIdDigits = 10;
    /// Start of every publisher id.
    static constexpr std::string_view kPublisherPrefix = "ca-app-pub-";

    /// True for a publisher id.
    static bool IsPublisherId(std::string_view id);
    /// True for an app id ("ca-app-pub-" 16 digits "~" 10 digits).
    static bool IsAppId(std::string_view id);
    /// True for an ad unit id ("ca-app-pub-" 16 digits "/" 10 digits).
    static bool IsUnitId(std::string_view id);
};

}  // namespace services::ads
