#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace services::reachability {

/// What the reachability checker probes and how often (object "Reachability" of the services
/// settings file). An empty host switches the checks off.
struct ReachabilitySettings {
    /// Host name or address to connect to; default empty (no checks).
    std::string host;
    /// TCP port; default 443.
    int port = 443;
    /// Seconds one connection attempt may take; default 3.
    float timeoutSeconds = 3.0f;
    /// Seconds between two checks; default 15.
    float intervalSeconds = 15.0f;

    static constexpr auto Fields() {
        return std::tuple{
            engine::json::Field{"host", &ReachabilitySettings::host},
            engine::json::Field{"port", &ReachabilitySettings::port},
            engine::json::Field{"timeoutSeconds", &ReachabilitySettings::timeoutSeconds},
            engine::json::Field{"intervalSeconds", &ReachabilitySettings::intervalSeconds}};
    }
};

}  // namespace services::reachability
