#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/notifications/DbusDesktopNotifier.h"
#include "services/notifications/LocalNotificationService.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace {

using namespace std::chrono_literals;
using services::notifications::LocalNotification;
using services::notifications::LocalNotificationService;
using services::notifications::LocalNotificationSetup;
using Clock = std::chrono::system_clock;

class ShownList final : public services::notifications::IDesktopNotifier {
  public:
    bool Show(const std::string& title, const std::string& text, const std::string&) override {
        shown.push_back(title + ": " + text);
        return true;
    }
    std::vector<std::string> shown;
};

// The service on a file of a temporary folder, with a clock and a trace the test reads.
class LocalNotificationServiceTest : public tumblix::test::EngineFixture {
  protected:
    std::unique_ptr<LocalNotificationService> Make() {
        return std::make_unique<LocalNotificationService>(
            engine(), LocalNotificationSetup{
                          .file = file,
                          .notifier = notifier,
                          .trace =
                              [this](std::string_view type, const nlohmann::ordered_json& f) {
                                  trace.push_back(std::string(type) + " " + f.dump());
                              },
                          .clock = [this] { return now; }});
    }
    LocalNotification At(const std::string& title, Clock::duration later) const {
        return LocalNotification{.title = title,
                                 .text = "text of " + title,
                                 .smallIcon = "small",
                                 .largeIcon = "large",
                                 .fireTime = now + later,
                                 .number = 1};
    }
    std::string Line(const char* action, const nlohmann::ordered_json& id,
                     const std::optional<std::string>& title,
                     std::optional<Clock::time_point> fire) const {
        nlohmann::ordered_json f;
        f["action"] = action;
        f["id"] = id;
        f["title"] = title ? nlohmann::ordered_json(*title) : nlohmann::ordered_json(nullptr);
        f["fireTime"] = fire
                            ? nlohmann::ordered_json(LocalNotificationService::LocalTimeText(*fire))
                            : nlohmann::ordered_json(nullptr);
        return "notification " + f.dump();
    }

    tumblix::test::TempDir dir;
    std::filesystem::path file = dir / "notifications/scheduled.json";
    std::shared_ptr<ShownList> notifier = std::make_shared<ShownList>();
    std::vector<std::string> trace;
    Clock::time_point now = Clock::from_time_t(1'800'000'000);
};

TEST_F(LocalNotificationServiceTest, ScheduledNotificationsAreKeptForTheNextStart) {
    {
        auto service = Make();
        service->RegisterNotificationChannel(
            {.id = "high", .title = "Max Priority", .importance = 4});
        EXPECT_EQ(service->SendNotification(At("one", 24h), "high"), 1);
        EXPECT_EQ(service->SendNotification(At("two", 72h), "high"), 2);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    auto next = Make();
    ASSERT_EQ(next->Scheduled().size(), 2u);
    EXPECT_EQ(next->Scheduled()[1].notification.title, "two");
    EXPECT_EQ(next->Scheduled()[1].notification.fireTime, now + 72h);
    EXPECT_EQ(next->Scheduled()[1].channelId, "high");
    ASSERT_EQ(next->Channels().size(), 1u);
    EXPECT_EQ(next->Channels()[0].importance, 4);
    // Ids go on from the kept ones.
    EXPECT_EQ(next->SendNotification(At("three", 1h), "high"), 3);
}

TEST_F(LocalNotificationServiceTest, ScheduleAndCancelWriteTraceLines) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    service->SendNotification(At("one", 24h), "high");
    service->SendNotification(At("two", 48h), "high");
    service->CancelNotification(1);
    service->CancelNotification(99);
    service->CancelAllNotifications();
    EXPECT_EQ(trace, (std::vector<std::string>{
                         Line("schedule", 1, "one", now + 24h),
                         Line("schedule", 2, "two", now + 48h),
                         Line("cancel", 1, "one", now + 24h),
                         Line("cancel", 99, std::nullopt, std::nullopt),
                         Line("cancel", 2, "two", now + 48h),
                         Line("cancel", "all", std::nullopt, std::nullopt),
                     }));
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(Make()->Scheduled().empty());
}

TEST_F(LocalNotificationServiceTest, ADueNotificationIsShownOnceThenDropped) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    service->SendNotification(At("soon", 1h), "high");
    service->SendNotification(At("later", 2h), "high");
    Tick();
    EXPECT_TRUE(notifier->shown.empty());
    now += 1h;  // the first one's moment
    Tick();
    EXPECT_EQ(notifier->shown, (std::vector<std::string>{"soon: text of soon"}));
    Tick();
    EXPECT_EQ(notifier->shown.size(), 1u);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(Make()->Scheduled().size(), 1u);  // the file knows it was shown
    now += 5h;
    EXPECT_EQ(service->PostDue(), 1);
    EXPECT_EQ(notifier->shown.back(), "later: text of later");
}

// A still window sleeps until the earliest held reminder is due, and no longer.
TEST_F(LocalNotificationServiceTest, AStillWindowWakesWhenTheNextReminderIsDue) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    Tick();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake())) << "nothing is held";
    service->SendNotification(At("later", 2h), "high");
    service->SendNotification(At("soon", 90s), "high");
    Tick();
    EXPECT_DOUBLE_EQ(service->SecondsUntilNextDue(), 90.0);
    EXPECT_DOUBLE_EQ(engine().SecondsUntilNextWake(), 90.0);
    now += 90s;
    EXPECT_EQ(engine().SecondsUntilNextWake(), 0.0) << "due now: the next frame shows it";
    Tick();
    EXPECT_EQ(notifier->shown, (std::vector<std::string>{"soon: text of soon"}));
    EXPECT_DOUBLE_EQ(engine().SecondsUntilNextWake(), 2.0 * 3600.0 - 90.0);
    service->CancelAllNotifications();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake()));
    service.reset();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake())) << "a gone service asks nothing";
}

TEST_F(LocalNotificationServiceTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"scheduled\": [{\"id\": ";
    auto service = Make();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, file.string()));
    std::filesystem::path kept = file;
    kept += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(service->SendNotification(At("fresh", 1h), "high"), 1);
}

TEST_F(LocalNotificationServiceTest, AnUnregisteredChannelIsWarnedAbout) {
    auto service = Make();
    service->SendNotification(At("one", 1h), "nowhere");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "nowhere"));
    EXPECT_EQ(service->Scheduled().size(), 1u);
}

// Without a desktop notification service: one line, then quiet failures.
struct NoBusCase {
    const char* name;
    const char* address;  // given to the notifier; null reads an unset environment variable
    const char* logged;
};

class NoDesktopService : public tumblix::test::EngineFixture,
                         public ::testing::WithParamInterface<NoBusCase> {};

TEST_P(NoDesktopService, LogsOneLineAndGoesOn) {
    std::optional<std::string> saved;
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved = env;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        services::notifications::DbusDesktopNotifier notifier(
            GetParam().address ? GetParam().address : "");
        EXPECT_FALSE(notifier.Show("title", "text", "icon"));
        EXPECT_FALSE(notifier.Show("title", "text", "icon"));
        EXPECT_FALSE(notifier.IsConnected());
    }
    if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    const auto lines = log().Texts(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no desktop notification service"), std::string::npos);
    EXPECT_NE(lines[0].find(GetParam().logged), std::string::npos) << lines[0];
    EXPECT_TRUE(log().Texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDesktopService,
    ::testing::Values(NoBusCase{"NoAddress", nullptr, "DBUS_SESSION_BUS_ADDRESS is not set"},
                      NoBusCase{"NoBusAtTheAddress", "unix:path=/nonexistent/tumblix-test-bus",
                                "nonexistent"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
