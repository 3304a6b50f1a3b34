#pragma once

#include <string_view>

namespace services::reachability {

/// Connection status as the reachability checker reports it.
enum class NetworkStatus {
    PendingCheck = 0,     ///< no check has finished yet
    NoDNSConnection = 1,  ///< no connection
    WalledGarden = 2,     ///< a network without open internet access
    Connected = 3,        ///< internet reachable
};

/// The status's name ("PendingCheck", "NoDNSConnection", "WalledGarden", "Connected").
std::string_view NetworkStatusName(NetworkStatus status);

}  // namespace services::reachability
