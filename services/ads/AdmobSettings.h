#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace services::ads {

/// The AdMob ids of the build, read from the settings file (object "AdMob"). The app id is
/// the publisher id, a tilde and ten digits; each unit id the publisher id, a slash and ten
/// digits (AdIdForm checks both). Ids name the app to the ad network; they are not secrets.
struct AdmobSettings {
    /// The app id, e.g. "ca-app-pub-0000000000000000~0000000000"; default empty.
    std::string appId{};
    /// Unit id of the banner; default empty.
    std::string bannerId{};
    /// Unit id of the interstitial; default empty.
    std::string interstitialId{};
    /// Unit id of the rewarded video; default empty.
    std::string rewardedVideoId{};

    /// The persisted (or read) fields, with their JSON keys, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(AdmobSettings, appId),
                          ENGINE_JSON_FIELD(AdmobSettings, bannerId),
                          ENGINE_JSON_FIELD(AdmobSettings, interstitialId),
                          ENGINE_JSON_FIELD(AdmobSettings, rewardedVideoId)};
    }
};

}  // namespace services::ads
