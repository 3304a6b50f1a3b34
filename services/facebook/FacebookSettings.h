#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace services::facebook {

/// Identifiers of the Facebook app; values of the build, read from the settings file.
struct FacebookSettings {
    /// App id of the build; default empty.
    std::string appId{};
    /// Client token of the build; default empty. Never written to a log, trace or event file.
    std::string clientToken{};

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(FacebookSettings, appId),
                          ENGINE_JSON_FIELD(FacebookSettings, clientToken)};
    }
};

}  // namespace services::facebook
