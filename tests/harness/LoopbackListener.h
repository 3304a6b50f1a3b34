#pragma once

#include <functional>

namespace tumblix::test {

/// A TCP listener on 127.0.0.1 that a test starts and stops, for code that probes a host and
/// port. The port stays the same across Stop() and Start(), so a probe sees the host go away
/// and come back. Connections are accepted by the kernel's backlog and never read.
class LoopbackListener {
  public:
    /// Starts listening on a free port of 127.0.0.1.
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    /// The port (the same after a Stop and a Start).
    int port() const { return port_; }
    /// Stops listening: connections to the port are refused.
    void Stop();
    /// Listens again on the same port; false when the port could not be taken back.
    bool Start();
    /// True while listening.
    bool listening() const { return fd_ >= 0; }

  private:
    bool Listen(int port);
    int fd_ = -1;
    int port_ = 0;
};

/// Runs `tick` until `condition` holds or `wallSeconds` of real time have passed (for work of
/// another thread); returns whether it held.
bool TickUntil(const std::function<void()>& tick, const std::function<bool()>& condition,
               double wallSeconds = 5.0);

}  // namespace tumblix::test
