#pragma once

#include <map>
#include <string>
#include <vector>

namespace services::ads {

/// What a load asks the ad service for. The game always sends the default request: no
/// keywords, no test devices, no extras.
struct AdRequest {
    /// Targeting keywords; default none.
    std::vector<std::string> keywords{};
    /// Device ids that get test ads; default none.
    std::vector<std::string> testDevices{};
    /// Network-specific extras by name; default none.
    std::map<std::string, std::string> extras{};

    /// True when the request carries nothing beyond the defaults.
    bool IsDefault() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

}  // namespace services::ads
