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
/// When `cancelFd` is a descriptor (-1: none), the wait for the connection also ends, with
/// Failed, as soon as it becomes readable. Timeouts above an hour are taken as an hour.
ProbeResult TcpProbe(const std::string& host, int port, double timeoutSeconds, int cancelFd = -1);

}  // namespace services::reachability
