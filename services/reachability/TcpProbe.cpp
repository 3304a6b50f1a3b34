/*
 * Tests whether a TCP connection to a host can be opened, without sending any data. TcpProbe
 * resolves the name to a list of addresses and tries them in order through ConnectOne until one
 * accepts; each try opens and closes its own socket.
 */
#include "services/reachability/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace services::reachability {

namespace {

// One non-blocking connect to one address, waiting up to `timeoutMs`.
bool ConnectOne(const addrinfo& address, int timeoutMs) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return false;
    bool connected = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{.fd = fd, .events = POLLOUT, .revents = 0};
        int ready;
        // A signal can interrupt the wait; the retry starts again with the full timeout.
        do {
            ready = ::poll(&waiting, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 1) {
            // A refused connection ends the wait too, so readiness alone proves nothing; SO_ERROR
            // holds the real outcome, 0 meaning connected.
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

ProbeResult TcpProbe(const std::string& host, int port, double timeoutSeconds) {
    if (host.empty() || port <= 0 || port > 65535) return ProbeResult::Failed;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return ProbeResult::Unresolved;
    // Poll takes milliseconds, so 3.0 becomes 3000. A negative value would make it wait forever,
    // hence zero or less becomes 0, a single look without waiting.
    const int timeoutMs = timeoutSeconds <= 0.0 ? 0 : static_cast<int>(timeoutSeconds * 1000.0);
    bool connected = false;
    // Each address gets the whole timeout: two silent ones at 3 seconds take about 6.
    for (const addrinfo* a = found; a != nullptr && !connected; a = a->ai_next)
        connected = ConnectOne(*a, timeoutMs);
    ::freeaddrinfo(found);
    return connected ? ProbeResult::Connected : ProbeResult::Failed;
}

}  // namespace services::reachability
