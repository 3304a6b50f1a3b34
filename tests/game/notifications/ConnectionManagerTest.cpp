/*
 * Drives ConnectionManager through connection changes and checks its current state, the events it
 * logs and how often ads are initialised again. The fixture registers a recording logger and a
 * fake ad service, and Start then creates the manager and runs its first frame. Most tests push
 * statuses in through a fake checker; one runs without a checker, and one uses the real checker
 * against a loopback listener. The logger, ad service and checker are held by the fixture, so they
 * can still be examined after the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdmobManager.h"
#include "game/ads/IAdmobHelper.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/notifications/ConnectionManager.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "services/reachability/FakeReachabilityChecker.h"
#include "services/reachability/Reachability.h"
#include "services/reachability/ReachabilityChecker.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/LoopbackListener.h"

namespace {

using services::reachability::FakeReachabilityChecker;
using services::reachability::NetworkStatus;
using tumblix::ConnectionManager;

// Supplies fixed ids and switches the three ad formats off, so the tests can count initialisations
// without any banner or video being enabled.
class NoAdsHelper final : public tumblix::IAdmobHelper {
  public:
    bool EnableBanner() const override { return false; }
    bool EnableInterstitial() const override { return false; }
    bool EnableRewardedVideo() const override { return false; }
    std::string GetAdmobAppId() const override { return "app"; }
    std::string GetAdmobBannerId() const override { return "b"; }
    std::string GetAdmobInterstitialId() const override { return "i"; }
    std::string GetAdmobRewardedVideoId() const override { return "r"; }
    int GetBannerAtPosition() const override { return 1; }
};

// Each event as "Name" or "Name k=v".
class Events final : public tumblix::LoggerBase {
  public:
    Events() : LoggerBase("Events") {}
    void LogCustom(std::string_view name, const tumblix::LogParameters* parameters) override {
        std::string line(name);
        // An event without parameters comes as a null pointer and is recorded by its name alone.
        // The values are read as strings; one holding another type would make std::get throw and
        // fail the test.
        if (parameters)
            for (const auto& [key, value] : *parameters)
                line += " " + key + "=" + std::get<std::string>(value);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// The connection manager with an ad manager whose initialisations the fake ad service counts.
class ConnectionManagerTest : public tumblix::test::EngineFixture {
  protected:
    // Puts the logger and the ad service in place before Start creates the connection manager, so
    // nothing it does in its first frame goes unrecorded.
    void SetUp() override {
        tumblix::LogManager::AddLogger(events);
        services::ads::AdService::Install(engine(), ads);
        tumblix::AdmobManager* admob = tumblix::AdmobManager::Instance();
        admob->SetEnabled(false);  // its own start-up is not under test
        admob->admobHelper = std::make_shared<NoAdsHelper>();
    }
    // The period is set between creation and the first tick because the manager looks at it when
    // it starts: a period of 0 at that point means no periodic events later, even if it is raised.
    ConnectionManager* Start(float logPeriod) {
        ConnectionManager* manager = ConnectionManager::Instance();
        manager->logPeriod = logPeriod;
        Tick();
        return manager;
    }
    // Compares whole lines, so it counts this event only when it was logged without parameters.
    // Each comparison adds 0 or 1.
    int OfflineToOnline() const {
        int n = 0;
        for (const std::string& line : events->lines) n += line == "Connection_OfflineToOnline";
        return n;
    }

    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<services::ads::FakeAdService> ads =
        std::make_shared<services::ads::FakeAdService>();
};

// Adds a checker that reports only what a test tells it to. It is installed after the base set-up
// and before Start, since the manager subscribes while starting; tests on the base fixture choose
// their own checker or none.
class WithFakeChecker : public ConnectionManagerTest {
  protected:
    void SetUp() override {
        ConnectionManagerTest::SetUp();
        services::reachability::Reachability::Install(engine(), checker);
    }
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
};

TEST_F(WithFakeChecker, CreationSubscribesAndStartsTheChecks) {
    ConnectionManager* manager = Start(30.0f);
    EXPECT_TRUE(checker->HasListener());
    EXPECT_EQ(checker->startCount, 1);
    EXPECT_TRUE(manager->IsReady());
    // Nothing has been reported yet, so the state is still the initial one.
    EXPECT_EQ(manager->currentState, NetworkStatus::PendingCheck);
    // Destroying the manager must end its subscription, or the checker, which lives on in the
    // fixture, would keep a listener belonging to a destroyed object.
    engine().DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(checker->HasListener());
}

struct ChangeCase {
    const char* name;
    // Must hold at least one status, because the test compares the final state with the last
    // element.
    std::vector<NetworkStatus> reports;
    int returns;  // events and ad initialisations expected
};

class Changes : public WithFakeChecker, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Changes, OnlyAReturnFromNoConnectionCounts) {
    ConnectionManager* manager = Start(0.0f);
    for (NetworkStatus status : GetParam().reports) {
        checker->Report(status);
        // One frame per report lets the manager deal with each status before the next replaces it.
        Tick();
    }
    EXPECT_EQ(OfflineToOnline(), GetParam().returns);
    // The fake keeps one app id per initialisation, so the size of the list is the number of
    // initialisations.
    EXPECT_EQ(static_cast<int>(ads->appIds.size()), GetParam().returns);
    EXPECT_EQ(manager->currentState, GetParam().reports.back());
}

using S = NetworkStatus;
// Only a step straight from NoDNSConnection to Connected counts. In OnlineOfflineOnline the third
// and fifth reports are such steps, giving 2. In OfflineThroughWalledGarden the state just before
// Connected is WalledGarden, so the earlier offline report is forgotten and the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Changes,
    ::testing::Values(ChangeCase{"OfflineThenOnline", {S::NoDNSConnection, S::Connected}, 1},
                      ChangeCase{"OnlineAtLaunch", {S::Connected}, 0},
                      ChangeCase{"OnlineOfflineOnline",
                                 {S::Connected, S::NoDNSConnection, S::Connected,
                                  S::NoDNSConnection, S::Connected},
                                 2},
                      ChangeCase{"FromWalledGarden", {S::WalledGarden, S::Connected}, 0},
                      ChangeCase{"OfflineThroughWalledGarden",
                                 {S::NoDNSConnection, S::WalledGarden, S::Connected},
                                 0},
                      ChangeCase{"StaysOffline", {S::NoDNSConnection, S::NoDNSConnection}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With a period of 30 seconds the clock stands at 29.9, 30.1, 60.1 and 90.1 after the four
// advances, so each later one crosses exactly one event. The WalledGarden report comes after the
// second event and therefore shows only in the third.
TEST_F(WithFakeChecker, ThePeriodicEventReportsTheLastNotifiedState) {
    Start(30.0f);
    AdvanceSeconds(29.9);
    EXPECT_TRUE(events->lines.empty());
    AdvanceSeconds(0.2);
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"ConnectionStatus ConnectionState=PendingCheck"}));
    checker->Report(S::NoDNSConnection);
    AdvanceSeconds(30.0);
    checker->Report(S::WalledGarden);  // after the second event
    ASSERT_EQ(events->lines.size(), 2u);
    EXPECT_EQ(events->lines[1], "ConnectionStatus ConnectionState=NoDNSConnection");
    AdvanceSeconds(30.0);
    EXPECT_EQ(events->lines.back(), "ConnectionStatus ConnectionState=WalledGarden");
}

TEST_F(WithFakeChecker, NoPeriodAtStartMeansNoEventEvenIfRaisedLater) {
    ConnectionManager* manager = Start(0.0f);
    manager->logPeriod = 30.0f;
    AdvanceSeconds(100.0);
    EXPECT_TRUE(events->lines.empty());
}

// Events fall at about 30 and 60 seconds. The period becomes 0 at 30.1, when the second wait has
// already begun with its old length, so that event still comes. Raising the period again resumes
// the events, unlike a start with 0, which never begins them.
TEST_F(WithFakeChecker, APeriodLoweredToZeroPausesTheEvents) {
    ConnectionManager* manager = Start(30.0f);
    AdvanceSeconds(30.1);
    manager->logPeriod = 0.0f;
    AdvanceSeconds(30.0);  // the wait under way still ends with its event
    EXPECT_EQ(events->lines.size(), 2u);
    AdvanceSeconds(60.0);  // then none, rather than one every frame
    EXPECT_EQ(events->lines.size(), 2u);
    manager->logPeriod = 30.0f;
    AdvanceSeconds(30.1);
    EXPECT_EQ(events->lines.size(), 3u);
}

// Uses the base fixture directly, so no checker is installed; the periodic event must run all the
// same and report the initial state.
TEST_F(ConnectionManagerTest, WithoutACheckerItWarnsAndStaysPending) {
    ConnectionManager* manager = Start(30.0f);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no reachability checker"));
    AdvanceSeconds(30.1);
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"ConnectionStatus ConnectionState=PendingCheck"}));
}

// The real checker against a listener of the test's own on 127.0.0.1: offline (the listener
// stopped), online, offline, online; the ads are initialised again at each return.
TEST_F(ConnectionManagerTest, ARealCheckerFollowsALoopbackHostGoingAndComing) {
    tumblix::test::LoopbackListener host;
    // Listening once first gives the test a port number; the checker is then pointed at that port
    // while nothing listens on it.
    ASSERT_TRUE(host.listening());
    host.Stop();
    auto checker = std::make_shared<services::reachability::ReachabilityChecker>(
        engine(), services::reachability::ReachabilitySettings{.host = "127.0.0.1",
                                                               .port = host.port(),
                                                               .timeoutSeconds = 1.0f,
                                                               .intervalSeconds = 0.02f});
    services::reachability::Reachability::Install(engine(), checker);
    ConnectionManager* manager = Start(0.0f);
    const auto tick = [this] { Tick(); };
    // Builds a condition for TickUntil. The wanted status is captured by value because the
    // returned function outlives this call.
    const auto stateIs = [manager](NetworkStatus s) {
        return [manager, s] { return manager->currentState == s; };
    };

    // Offline has to be seen before the listener opens. Otherwise the first known state would be
    // Connected, which counts as no return, and the later totals would be one short.
    ASSERT_TRUE(tumblix::test::TickUntil(tick, stateIs(S::NoDNSConnection)));
    EXPECT_EQ(ads->appIds.size(), 0u);
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(tumblix::test::TickUntil(tick, stateIs(S::Connected)));
    EXPECT_EQ(ads->appIds.size(), 1u);
    host.Stop();
    ASSERT_TRUE(tumblix::test::TickUntil(tick, stateIs(S::NoDNSConnection)));
    // Going offline initialises nothing; the count moves only on the way back.
    EXPECT_EQ(ads->appIds.size(), 1u);
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(tumblix::test::TickUntil(tick, stateIs(S::Connected)));
    EXPECT_EQ(ads->appIds.size(), 2u);
    EXPECT_EQ(OfflineToOnline(), 2);
}

}  // namespace
