/*
 * Makes one bounded TCP connection attempt to a host and closes the socket straight away. TcpProbe
 * resolves the name, turns the timeout into milliseconds and hands the addresses one by one to
 * ConnectOne, which waits in poll for the socket or the cancel descriptor. Resolution itself
 * blocks and is not ended by the cancel descriptor.
 */
#include "services/reachability/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace services::reachability {

namespace {

// Longest wait for one connection: an hour (a larger setting would overflow the poll's int).
constexpr double kMaxTimeoutSeconds = 3600.0;

// One non-blocking connect to one address, waiting up to `timeoutMs` or until `cancelFd` (when
// not -1) is readable.
bool ConnectOne(const addrinfo& address, int timeoutMs, int cancelFd) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return false;
    bool connected = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting[2] = {{.fd = fd, .events = POLLOUT, .revents = 0},
                             {.fd = cancelFd, .events = POLLIN, .revents = 0}};
        int ready;
        do {
            // Without a cancel descriptor only the first entry is polled, so the second keeps its
            // revents of 0 for the test below.
            ready = ::poll(waiting, cancelFd >= 0 ? 2 : 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        // Cancelling wins even when the socket is ready in the same poll; a timeout gives ready 0.
        if (ready >= 1 && waiting[1].revents == 0 && waiting[0].revents != 0) {
            int error = 0;
            socklen_t length = sizeof error;
            // Writable only means the attempt has ended; SO_ERROR tells accepted (0) from refused.
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

ProbeResult TcpProbe(const std::string& host, int port, double timeoutSeconds, int cancelFd) {
    if (host.empty() || port <= 0 || port > 65535) return ProbeResult::Failed;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
        return ProbeResult::Unresolved;
    const double seconds = std::min(timeoutSeconds, kMaxTimeoutSeconds);
    // The negated test also turns NaN into 0; 3.0 seconds gives 3000.
    const int timeoutMs = !(seconds > 0.0) ? 0 : static_cast<int>(seconds * 1000.0);
    bool connected = false;
    for (const addrinfo* a = found; a != nullptr && !connected; a = a->ai_next)
        connected = ConnectOne(*a, timeoutMs, cancelFd);
    ::freeaddrinfo(found);
    return connected ? ProbeResult::Connected : ProbeResult::Failed;
}

}  // namespace services::reachability
