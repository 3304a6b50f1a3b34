/*
 * Maps each network status to its name as a view of a string literal, which stays valid for the
 * whole run.
 */
#include "services/reachability/NetworkStatus.h"

namespace services::reachability {

std::string_view NetworkStatusName(NetworkStatus status) {
    switch (status) {
        case NetworkStatus::PendingCheck:
            return "PendingCheck";
        case NetworkStatus::NoDNSConnection:
            return "NoDNSConnection";
        case NetworkStatus::WalledGarden:
            return "WalledGarden";
        case NetworkStatus::Connected:
            return "Connected";
    }
    // Reached only by a value outside the cases above.
    return "PendingCheck";
}

}  // namespace services::reachability
