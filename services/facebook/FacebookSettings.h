#pragma once

#include <string>

namespace services::facebook {

/// Identifiers of the Facebook app; values of the build, read from the settings file.
struct FacebookSettings {
    /// App id of the build; default empty.
    std::string appId{};
    /// Client token of the build; default empty. Never written to a log, trace or event file.
    std::string clientToken{};
};

}  // namespace services::facebook
