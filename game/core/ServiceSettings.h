#pragma once

#include <string_view>
#include <tuple>

#include "engine/json/Field.h"
#include "engine/json/Text.h"
#include "services/ads/AdmobSettings.h"
#include "services/ads/HouseAdSettings.h"
#include "services/facebook/FacebookSettings.h"
#include "services/gameanalytics/GameAnalyticsSettings.h"
#include "services/reachability/ReachabilitySettings.h"

namespace tumblix {

/// Identifiers and keys of the outside services: settings of the build, read from one file of
/// the resources ("Settings/Services.json"), one object per service. Keys are matched
/// regardless of letter case. Secret values may be left empty in the file and given in the
/// environment instead (TUMBLIX_GAMEANALYTICS_SECRET_KEY, TUMBLIX_FACEBOOK_CLIENT_TOKEN), so
/// they need not be kept with the sources.
struct ServiceSettings {
    /// Resource path of the settings file.
    static constexpr const char* kResourcePath = "Settings/Services";

    /// Keys of the GameAnalytics service (object "GameAnalytics").
    services::gameanalytics::GameAnalyticsSettings gameAnalytics;
    /// Ids of the Facebook app (object "Facebook").
    services::facebook::FacebookSettings facebook;
    /// AdMob app and ad unit ids (object "AdMob").
    services::ads::AdmobSettings admob;
    /// Behaviour of the local house-ad service (object "HouseAds").
    services::ads::HouseAdSettings houseAds;
    /// Host and port the reachability checker probes (object "Reachability").
    services::reachability::ReachabilitySettings reachability;
    /// The whole file, for services whose sections are read elsewhere; null when not loaded.
    engine::json::Json document;

    /// Reads the settings file from the resources and applies the environment's secrets. A
    /// missing or unreadable file is logged (naming the path) and gives empty settings.
    static ServiceSettings Load();
    /// Parses settings text; `source` names it in errors. Throws engine::json errors.
    static ServiceSettings Parse(std::string_view text, std::string_view source);
    /// Replaces empty secrets with the environment's values, where set.
    void ApplyEnvironment();

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{engine::json::Field{"GameAnalytics", &ServiceSettings::gameAnalytics},
                          engine::json::Field{"Facebook", &ServiceSettings::facebook},
                          engine::json::Field{"AdMob", &ServiceSettings::admob},
                          engine::json::Field{"HouseAds", &ServiceSettings::houseAds},
                          engine::json::Field{"Reachability", &ServiceSettings::reachability}};
    }
};

}  // namespace tumblix
