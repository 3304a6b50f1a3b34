#pragma once

#include <string>

namespace services::reachability {

/// How one connection attempt ended.
enum class ProbeResult {
    Connected,   ///< the TCP connection was accepted
    Unresolved,  ///< the host name did not resolve
    Failed,      ///< refused, unreachable or timed out
};

/// One TCP connect to `host`:`port` that gives up after `timeoutSeconds` (the connection is
/// closed at once). Blocks the calling thread for at most about the timeout (name resolution
/// of a host name may take longer).
ProbeResult TcpProbe(const std::string& host, int port, double timeoutSeconds);

}  // namespace services::reachability
