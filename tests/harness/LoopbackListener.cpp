/*
 * Listens on the IPv4 loopback address with a plain socket, and pumps a caller's tick against real
 * time for work done on other threads.
 */
#include "tests/harness/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tumblix::test {

LoopbackListener::LoopbackListener() {
    Listen(0);
}

LoopbackListener::~LoopbackListener() {
    Stop();
}

bool LoopbackListener::Listen(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Lets a restart bind the old port while connections from before the stop still linger in the
    // kernel.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    // Port 0 makes the kernel choose a free port, so the real number is read back here for later
    // restarts.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Set only on success: a failed restart keeps the old port for another try.
    fd_ = fd;
    return true;
}

void LoopbackListener::Stop() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool LoopbackListener::Start() {
    return listening() || Listen(port_);
}

bool TickUntil(const std::function<void()>& tick, const std::function<bool()>& condition,
               double wallSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tumblix::test
