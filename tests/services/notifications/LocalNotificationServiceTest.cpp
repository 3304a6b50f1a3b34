/*
 * Tests how reminders are scheduled, saved, shown and cancelled, and how the service copes with
 * damaged files, failing writes and a desktop without notifications. The fixture gives the service
 * a file in a temporary folder, a clock the test moves by hand, a list in place of the desktop and
 * a trace callback. Building a second service on the same file plays the next start of the
 * program, so what it holds is what was really saved. Time passes only when a test changes the
 * clock, and due reminders come out on a Tick or a direct PostDue.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "services/notifications/DbusDesktopNotifier.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/notifications/NotificationBatch.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace {

using namespace std::chrono_literals;
using services::notifications::LocalNotification;
using services::notifications::LocalNotificationService;
using services::notifications::LocalNotificationSetup;
using Clock = std::chrono::system_clock;

// Accepts every reminder and records it as "title: text", leaving the icon out, so a test can
// compare what was shown and in which order.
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
    // Each call builds a new service that reads the same file, also while an earlier one is alive.
    // The lambdas reach the clock and the trace through the fixture, so a change of now is seen by
    // services that already exist.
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
    // The fire time is fixed from the clock at the moment of this call; moving now afterwards
    // brings the reminder nearer but does not shift it.
    LocalNotification At(const std::string& title, Clock::duration later) const {
        return LocalNotification{.title = title,
                                 .text = "text of " + title,
                                 .smallIcon = "small",
                                 .largeIcon = "large",
                                 .fireTime = now + later,
                                 .number = 1};
    }
    // Builds the expected trace line. The ordered JSON keeps the keys in the order they are set
    // here, so lines can be compared as text. The id is JSON because it may be a number or "all".
    // For example, cancelling the unknown id 99 gives: notification
    // {"action":"cancel","id":99,"title":null,"fireTime":null}.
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
    // Initialised from dir, so it has to stay below it. Tests that write the file themselves
    // create its folder first; the others leave that to the service.
    std::filesystem::path file = dir / "notifications/scheduled.json";
    std::shared_ptr<ShownList> notifier = std::make_shared<ShownList>();
    std::vector<std::string> trace;
    // A whole number of seconds, so a fire time derived from it survives the file, which counts in
    // seconds, without rounding.
    Clock::time_point now = Clock::from_time_t(1'800'000'000);
};

// The first service is destroyed at the end of the inner block, so everything the second one knows
// must come from the file: the reminders, their channels and the next id.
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

// Every cancel leaves a line, even one that finds nothing: id 99 is traced with a null title and
// time. Cancelling all writes one line for each reminder still held, here only id 2, and then the
// closing "all" line.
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
    // The clock now equals the fire time exactly, which already counts as due.
    now += 1h;  // the first one's moment
    Tick();
    EXPECT_EQ(notifier->shown, (std::vector<std::string>{"soon: text of soon"}));
    Tick();
    EXPECT_EQ(notifier->shown.size(), 1u);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    // Read by a second service while the first is still alive, so the drop was saved at once and
    // not on destruction.
    EXPECT_EQ(Make()->Scheduled().size(), 1u);  // the file knows it was shown
    // Six hours after the start the second reminder, set for two, is long overdue; it is still
    // shown and counted, not discarded.
    now += 5h;
    EXPECT_EQ(service->PostDue(), 1);
    EXPECT_EQ(notifier->shown.back(), "later: text of later");
}

// A still window sleeps until the earliest held reminder is due, and no longer.
TEST_F(LocalNotificationServiceTest, AStillWindowWakesWhenTheNextReminderIsDue) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    Tick();
    // Infinity stands for no wake-up at all, so a window without reminders can sleep until
    // something else happens.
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
    // The remaining reminder was set for 7200 seconds and 90 have passed, so 7110 are left.
    EXPECT_DOUBLE_EQ(engine().SecondsUntilNextWake(), 2.0 * 3600.0 - 90.0);
    service->CancelAllNotifications();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake()));
    // The engine must no longer ask the service once it is destroyed; the next call would
    // otherwise reach a dead object.
    service.reset();
    EXPECT_TRUE(std::isinf(engine().SecondsUntilNextWake())) << "a gone service asks nothing";
}

TEST_F(LocalNotificationServiceTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    std::filesystem::create_directories(file.parent_path());
    // The text breaks off in the middle of an entry, as after an interrupted write, so it cannot
    // be parsed as JSON.
    std::ofstream(file) << "{\"scheduled\": [{\"id\": ";
    auto service = Make();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, file.string()));
    std::filesystem::path kept = file;
    kept += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(kept));
    // With nothing taken over from the file, ids begin at 1 again. The channel was not registered
    // here, which does not stop the scheduling.
    EXPECT_EQ(service->SendNotification(At("fresh", 1h), "high"), 1);
}

// Traces five damaged starts. The first "one" goes to .corrupt and "two" to .corrupt.2; the second
// "one" is already kept and adds nothing. "three" takes .corrupt.3, the last place, and "four"
// then replaces it there, so the number of copies stays at three.
TEST_F(LocalNotificationServiceTest, EachDifferentUnreadableFileIsKeptOnceUpToTheBound) {
    std::filesystem::create_directories(file.parent_path());
    const std::string damage[] = {"{\"one\"", "{\"two\"", "{\"one\"", "{\"three\"", "{\"four\""};
    for (const std::string& text : damage) {
        std::ofstream(file) << text;
        // Building the service is enough to read the file and keep it aside; the object itself is
        // dropped at once. The stream above was a temporary too, so its text is already on disk.
        Make();
    }
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The first two stay as they were; the last copy holds the latest damage.
    EXPECT_EQ(read(file.string() + ".corrupt"), "{\"one\"");
    EXPECT_EQ(read(file.string() + ".corrupt.2"), "{\"two\"");
    EXPECT_EQ(read(file.string() + ".corrupt.3"), "{\"four\"");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt.4"));
}

// Numbers of a kept file outside what the service can count or convert: the file is kept aside
// and the service starts empty, so no id or fire time can overflow later.
struct BoundCase {
    const char* name;
    const char* file;
    bool loads;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class KeptFileBounds : public LocalNotificationServiceTest,
                       public ::testing::WithParamInterface<BoundCase> {};

// Checks three signs together: how many reminders were loaded, whether an error names the file,
// and whether new ids can still be given out. A rejected file must log the error and an accepted
// one must not.
TEST_P(KeptFileBounds, AreCheckedWhenRead) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << GetParam().file;
    auto service = Make();
    EXPECT_EQ(service->Scheduled().size(), GetParam().loads ? 1u : 0u);
    EXPECT_EQ(log().Contains(engine::LogLevel::Error, file.string()), !GetParam().loads);
    // Counting on from what was read stays in range.
    const int first = service->SendNotification(At("next", 1h), "high");
    // The checks let the second id equal the first, so they fail only when counting wraps below 1
    // or goes backwards, also after a kept id of 1000000000.
    const int second = service->SendNotification(At("after", 2h), "high");
    EXPECT_GE(first, 1);
    EXPECT_GE(second, first);
}

// Each rejected row breaks one rule. 2147483647 is the largest 32-bit int, so counting on from it
// would overflow. 9000000000000000000 still fits in 64 bits as seconds but not once turned into a
// finer clock unit, and 18446744073709551615 is above the signed 64-bit range. Values such as 1e20
// are floating-point in JSON and are refused for that alone. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptFileBounds,
    ::testing::Values(
        BoundCase{"Plain", R"({"nextId":4,"scheduled":[{"id":3,"fireTime":1800000000}]})", true},
        BoundCase{"IdAtTheUpperBound",
                  R"({"nextId":1,"scheduled":[{"id":1000000000,"fireTime":1800000000}]})", true},
        BoundCase{"IdAtTheIntLimit", R"({"scheduled":[{"id":2147483647,"fireTime":1800000000}]})",
                  false},
        BoundCase{"NegativeId", R"({"scheduled":[{"id":-1,"fireTime":1800000000}]})", false},
        BoundCase{"NextIdAtTheIntLimit", R"({"nextId":2147483647,"scheduled":[]})", false},
        BoundCase{"NextIdAFraction", R"({"nextId":1e20,"scheduled":[]})", false},
        BoundCase{"FireTimePastTheClock",
                  R"({"scheduled":[{"id":1,"fireTime":9000000000000000000}]})", false},
        BoundCase{"FireTimeAFloat", R"({"scheduled":[{"id":1,"fireTime":1e30}]})", false},
        BoundCase{"FireTimeAboveInt64",
                  R"({"scheduled":[{"id":1,"fireTime":18446744073709551615}]})", false},
        BoundCase{"NumberAFloat", R"({"scheduled":[{"id":1,"fireTime":1800000000,"number":1e20}]})",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown channel earns a warning, but the reminder is kept.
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
    // Copied into a string, because the pointer from getenv need not stay valid once the variable
    // is removed. Removing it keeps the notifier from finding the real desktop of whoever runs the
    // tests.
    std::optional<std::string> saved;
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved = env;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        services::notifications::DbusDesktopNotifier notifier(
            GetParam().address ? GetParam().address : "");
        // The second call fails as the first did but must add no line; the count below covers
        // both.
        EXPECT_FALSE(notifier.Show("title", "text", "icon"));
        EXPECT_FALSE(notifier.Show("title", "text", "icon"));
        EXPECT_FALSE(notifier.IsConnected());
    }
    // Restored before the assertions, since a failing ASSERT leaves the function and later tests
    // would run without the variable.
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

// A file that cannot be opened reads as an empty text, so a missing file and an empty one look the
// same to the callers.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Schedules and cancels inside a batch are written once, when the batch ends (nested batches
// at the end of the outer one); what is written is the same as without the batch.
TEST_F(LocalNotificationServiceTest, ABatchIsWrittenOnceAtItsEnd) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    // Taken after the channel is registered, so any difference later comes from the batch alone.
    const std::string before = FileText(file);
    {
        const services::notifications::NotificationBatch outer(*service);
        for (int i = 0; i < 100; ++i) service->SendNotification(At("n", 24h), "high");
        {
            const services::notifications::NotificationBatch inner(*service);
            service->CancelNotification(1);
        }
        // The inner batch has ended here, but the outer one is still open, so even the cancel must
        // not have reached the file.
        EXPECT_EQ(FileText(file), before) << "written before the batch ended";
    }
    const std::string batched = FileText(file);
    EXPECT_NE(batched, before);
    auto again = Make();
    // A hundred were scheduled and id 1 was cancelled, which leaves 99 beginning with id 2.
    EXPECT_EQ(again->Scheduled().size(), 99u);
    EXPECT_EQ(again->Scheduled().front().id, 2);
}

// A batch whose write fails says so, and the file keeps its last good text.
TEST_F(LocalNotificationServiceTest, AFailedWriteIsReportedAndTheOldFileStaysWhole) {
    auto service = Make();
    service->RegisterNotificationChannel({.id = "high"});
    service->SendNotification(At("kept", 24h), "high");
    const std::string before = FileText(file);
    service->BeginBatch();
    for (int i = 0; i < 50; ++i) service->SendNotification(At("more", 24h), "high");
    bool written = true;
    {
        // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it
        // lets the write return an error instead.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit full = old;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without special rights. The new text holds 51 reminders instead of one and cannot fit
        // into the old size.
        full.rlim_cur = before.size();  // the disk takes no more than the old file
        setrlimit(RLIMIT_FSIZE, &full);
        written = service->EndBatch();
        // The limit applies to any file this process writes, so it is lifted before the checks and
        // their output.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(FileText(file), before);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, file.string() + ": cannot write"));
}

// Numbers of the file are read only as whole numbers in range (converting others is undefined):
// a fire time outside 1970..2100, a fraction, a text or an id out of range makes the file
// unreadable (kept aside, the service starts empty).
TEST_F(LocalNotificationServiceTest, NumbersOfTheFileAreBoundedWhenRead) {
    struct Row {
        const char* what;
        std::string notification;
        bool read;
    };
    // The accepted rows mark the edges: a fire time of 0 is allowed, and so is an id of exactly
    // 1000000000. 4294967296 is 2 to the power of 32 and would turn into 0 if cut to 32 bits, so
    // it has to be refused before it is converted. A missing fire time is an error too, not a
    // default.
    const Row rows[] = {
        {"a fire time in range", R"({"id":1,"fireTime":1700000000})", true},
        {"a fire time past 2100", R"({"id":1,"fireTime":15937030366})", false},
        {"a fire time before 1970", R"({"id":1,"fireTime":-15937030366})", false},
        {"a huge fire time", R"({"id":1,"fireTime":18446744073709551615})", false},
        {"a fractional fire time", R"({"id":1,"fireTime":1e30})", false},
        {"an id past int", R"({"id":4294967296,"fireTime":0})", false},
        {"a fractional id", R"({"id":1e300,"fireTime":0})", false},
        {"a text id", R"({"id":"7","fireTime":0})", false},
        {"no fire time", R"({"id":1})", false},
        {"the largest id", R"({"id":1000000000,"fireTime":0})", true},
        {"an id past the largest", R"({"id":2147483647,"fireTime":0})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The copy left by an earlier row would otherwise make the existence check below true for
        // a row that was read well.
        std::filesystem::remove(file.string() + ".corrupt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"nextId":2,"scheduled":[)" << row.notification << "]}";
        auto service = Make();
        // An assertion, because the code below indexes the first entry. The row with 1700000000 is
        // already overdue on the fixture's clock but is still listed, as no Tick or PostDue has
        // run.
        ASSERT_EQ(service->Scheduled().size(), row.read ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(file.string() + ".corrupt"), !row.read);
        if (!row.read) continue;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 service->Scheduled()[0].notification.fireTime.time_since_epoch())
                                 .count();
        EXPECT_GE(seconds, 0);
        EXPECT_LE(seconds, 4'102'444'800);
        // The text says nextId 2, so a new id may not fall below it; after the largest id the same
        // lower bound is enough.
        EXPECT_GE(service->SendNotification(At("next", 24h), "high"), 2) << "ids go on";
    }
}

}  // namespace
