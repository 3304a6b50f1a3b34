/*
 * Tests a single TCP probe and the checker that repeats it on a worker thread. Listeners on the
 * loopback address play the network: one that can be stopped and started, and one that never
 * answers. The worker probes and counts its checks, and a changed status is queued for the main
 * thread, where a Tick applies it and calls the listener. Ticking or not ticking therefore decides
 * what a test can see, and several tests rest on that gap.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "services/reachability/ReachabilityChecker.h"
#include "services/reachability/TcpProbe.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/LoopbackListener.h"

namespace {

using services::reachability::NetworkStatus;
using services::reachability::ProbeResult;
using services::reachability::ReachabilityChecker;
using services::reachability::ReachabilitySettings;
using services::reachability::TcpProbe;

TEST(TcpProbe, ConnectsOnlyWhereSomethingListens) {
    tumblix::test::LoopbackListener host;
    ASSERT_TRUE(host.listening());
    EXPECT_EQ(TcpProbe("127.0.0.1", host.port(), 1.0), ProbeResult::Connected);
    host.Stop();
    // Uses the port of the stopped listener, so the address is the same and only the listening has
    // ended.
    EXPECT_EQ(TcpProbe("127.0.0.1", host.port(), 1.0), ProbeResult::Failed);
}

// 70000 is above the highest port, 65535. Cut to 16 bits it would become 4464 and name a different
// endpoint, so it has to be refused as it is.
TEST(TcpProbe, RefusesSettingsThatNameNoEndpoint) {
    EXPECT_EQ(TcpProbe("", 443, 1.0), ProbeResult::Failed);
    EXPECT_EQ(TcpProbe("127.0.0.1", 0, 1.0), ProbeResult::Failed);
    EXPECT_EQ(TcpProbe("127.0.0.1", 70000, 1.0), ProbeResult::Failed);
}

class ReachabilityCheckerTest : public tumblix::test::EngineFixture {
  protected:
    // The short interval lets many checks happen within one test. The listener is called without
    // arguments and asks the checker for its status, so it holds a plain pointer: the checker owns
    // the listener, and an owning pointer there would be a cycle.
    std::unique_ptr<ReachabilityChecker> Make(std::string host, int port) {
        auto checker = std::make_unique<ReachabilityChecker>(
            engine(), ReachabilitySettings{.host = std::move(host),
                                           .port = port,
                                           .timeoutSeconds = 1.0f,
                                           .intervalSeconds = 0.02f});
        checker->SetStatusChangedListener([this, c = checker.get()] {
            seen.push_back(c->Status());
            // Once false it stays false, so a single call from the wrong thread is still visible
            // at the end of the test.
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
        return checker;
    }
    // Ticks while it waits, which is needed for any condition on Status(), because a change takes
    // effect only when the main thread runs it.
    bool Until(const std::function<bool()>& condition) {
        return tumblix::test::TickUntil([this] { Tick(); }, condition);
    }

    std::vector<NetworkStatus> seen;
    bool onMainThread = true;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ReachabilityCheckerTest, PostsEachChangeToTheMainThreadOnce) {
    tumblix::test::LoopbackListener host;
    auto checker = Make("127.0.0.1", host.port());
    EXPECT_EQ(checker->Status(), NetworkStatus::PendingCheck);
    checker->StartChecks();
    ASSERT_TRUE(Until([&] { return checker->Status() == NetworkStatus::Connected; }));
    // Later checks that see the same status post nothing.
    const long checks = checker->ChecksDone();
    // Three more checks must finish with the same result; the Tick after them runs whatever they
    // might have queued, so a repeated post would show up in seen.
    ASSERT_TRUE(Until([&] { return checker->ChecksDone() >= checks + 3; }));
    Tick();
    EXPECT_EQ(seen, (std::vector<NetworkStatus>{NetworkStatus::Connected}));

    host.Stop();
    ASSERT_TRUE(Until([&] { return checker->Status() == NetworkStatus::NoDNSConnection; }));
    // The checker keeps the port it was given, so the listener has to come back on the same one
    // for the status to recover.
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(Until([&] { return checker->Status() == NetworkStatus::Connected; }));
    EXPECT_EQ(seen,
              (std::vector<NetworkStatus>{NetworkStatus::Connected, NetworkStatus::NoDNSConnection,
                                          NetworkStatus::Connected}));
    EXPECT_TRUE(onMainThread);
}

TEST_F(ReachabilityCheckerTest, TheStatusChangesOnlyWhenTheMainThreadRunsTheChange) {
    tumblix::test::LoopbackListener host;
    auto checker = Make("127.0.0.1", host.port());
    checker->StartChecks();
    // The empty function replaces the Tick, so the worker finishes a check while its change stays
    // in the queue. ChecksDone() can be read without a Tick, unlike a new status.
    ASSERT_TRUE(tumblix::test::TickUntil([] {}, [&] { return checker->ChecksDone() >= 1; }));
    EXPECT_EQ(checker->Status(), NetworkStatus::PendingCheck);  // not drained yet
    Tick();
    EXPECT_EQ(checker->Status(), NetworkStatus::Connected);
}

// Without a host no probe runs at all: the status stays pending instead of turning into a failure,
// and a log line says why.
TEST_F(ReachabilityCheckerTest, AnEmptyHostSwitchesTheChecksOff) {
    auto checker = Make("", 443);
    checker->StartChecks();
    AdvanceFrames(5);
    EXPECT_EQ(checker->Status(), NetworkStatus::PendingCheck);
    EXPECT_EQ(checker->ChecksDone(), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "connection checks are off"));
}

// A host that takes connections into a full backlog and never completes them: a probe of it
// waits for its whole timeout.
class SilentHost {
  public:
    // Binds to port 0, so the kernel picks a free port, and getsockname reads it back. If any step
    // fails, port() stays 0, which the test checks before it goes on.
    SilentHost() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Fill the backlog: later connections get no answer.
        for (int& client : clients_) {
            // Non-blocking, because a connect that finds the backlog full would otherwise hang the
            // constructor. The sockets stay open in clients_ to keep their places taken.
            client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentHost() {
        for (int client : clients_)
            if (client >= 0) ::close(client);
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    int clients_[4] = {-1, -1, -1, -1};
};

// Quit never waits for a probe: with a host that never answers and a huge timeout, the checker
// goes at once (the future only guards against a hang; nothing is timed).
TEST_F(ReachabilityCheckerTest, GoingAwayNeverWaitsForAProbeOfAHostThatDoesNotAnswer) {
    SilentHost host;
    ASSERT_GT(host.port(), 0);
    // Tries the premise first with a short timeout: if this probe connects, the backlog does not
    // hold clients back and the test would prove nothing.
    if (TcpProbe("127.0.0.1", host.port(), 0.2) != ProbeResult::Failed)
        GTEST_SKIP() << "this kernel answers connections past a full backlog";
    auto checker = std::make_unique<ReachabilityChecker>(
        engine(), ReachabilitySettings{.host = "127.0.0.1",
                                       .port = host.port(),
                                       .timeoutSeconds = 1e9f,
                                       .intervalSeconds = 15.0f});
    checker->StartChecks();
    // Destroyed on another thread, so the test can watch how long it takes.
    auto gone = std::async(std::launch::async, [&] { checker.reset(); });
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the checker waited for its probe";
    Tick();
    EXPECT_TRUE(seen.empty());
}

TEST_F(ReachabilityCheckerTest, AChangeStillQueuedWhenTheCheckerGoesIsDropped) {
    tumblix::test::LoopbackListener host;
    auto checker = Make("127.0.0.1", host.port());
    checker->StartChecks();
    // As soon as one check is counted, its change waits in the queue, since nothing has ticked
    // yet.
    ASSERT_TRUE(tumblix::test::TickUntil([] {}, [&] { return checker->ChecksDone() >= 1; }));
    checker.reset();  // stops and joins the worker; its change is still in the queue
    // Runs the queue after the checker is gone. The queued change must notice that and do nothing,
    // because the listener would read the status through a pointer to a destroyed object.
    Tick();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
