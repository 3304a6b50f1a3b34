#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// The addresses and ids of the social and online services: settings of the build, object
/// "Social" of the services settings file (keys matched regardless of letter case).
struct SocialServiceSettings {
    /// The store page of the game.
    std::string appDownloadLink{};
    /// The short download link shared through the share sheet.
    std::string appDownloadUniversalLink{};
    /// The address shared as link and picture on the social network.
    std::string socialShareLink{};
    /// The game's page on the social network.
    std::string facebookPage{};
    /// Prefix of a store-share page; the download link is appended, percent-encoded.
    std::string googlePlaySharer{};
    /// Base address of the social graph, ending in a slash.
    std::string graphBaseUrl{};
    /// The player identity service's title id.
    std::string playFabTitleId{};

    /// Reads object "Social" of the services settings of the resources; missing or malformed
    /// settings are logged and give empty values.
    static SocialServiceSettings Load();
    /// Reads settings text (the whole services file); throws engine::json errors.
    static SocialServiceSettings Parse(std::string_view text, std::string_view source);

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(SocialServiceSettings, appDownloadLink),
                          ENGINE_JSON_FIELD(SocialServiceSettings, appDownloadUniversalLink),
                          ENGINE_JSON_FIELD(SocialServiceSettings, socialShareLink),
                          ENGINE_JSON_FIELD(SocialServiceSettings, facebookPage),
                          ENGINE_JSON_FIELD(SocialServiceSettings, googlePlaySharer),
                          ENGINE_JSON_FIELD(SocialServiceSettings, graphBaseUrl),
                          ENGINE_JSON_FIELD(SocialServiceSettings, playFabTitleId)};
    }
};

}  // namespace tumblix
