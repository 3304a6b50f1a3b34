/*
 * Checks how local reminders are read from a JSON resource, scheduled when the app is paused or
 * quits, and cancelled when it resumes or starts again. The fixture runs the engine on a temporary
 * resources folder with a fake notification service that records its calls in order, so many tests
 * compare that sequence. Resources and stored ids must be written before Start, because the
 * manager reads both in its first frame; app events are then posted one per tick. The later tests
 * cover fire times across clock changes and the separate NotificationManager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationManager.h"
#include "game/notifications/MobileNotificationManager.h"
#include "game/notifications/NotificationManager.h"
#include "services/notifications/FakeNotificationService.h"
#include "services/notifications/NotificationService.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace {

using services::notifications::FakeNotificationService;
using tumblix::MobileNotificationManager;
using Kinds = std::vector<std::string>;

// FireTime counts hours from the moment of scheduling, so these fire one and three days on. The Id
// also forms the translation keys, as in "ui.notification.1.title".
constexpr const char* kTwoReminders = R"([
  {"Id": 1, "Title": "Come back", "Description": "A level waits", "FireTime": 24},
  {"Id": 2, "Title": "Stars", "Description": "Beat the target", "FireTime": 72}
])";

// The folders are created first because an ofstream does not make them. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read straight away.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A manager on a fake notification service, with the reminders of a resources folder of the
// test's own and an in-memory preferences store.
class MobileNotificationManagerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override { UseDevice(std::nullopt); }
    // The test's engine made again on the test's resources for a device of `language` (none:
    // the locale's), with the fake service installed.
    void UseDevice(std::optional<engine::SystemLanguage> language) {
        // Restart replaces the engine, so the service has to be installed again on the new one.
        // The resources folder and the fake belong to the fixture and carry over with their
        // contents.
        engine::EngineDesc desc = tumblix::test::TestEngineDesc(resources_.Path());
        desc.app.language = language;
        Restart(std::move(desc));
        services::notifications::NotificationService::Install(engine(), service);
    }

    void WriteReminders(const std::string& text) {
        WriteFile(resources_ / "Json/LocalNotifications.json", text);
    }
    void WriteResource(const std::string& path, const std::string& text) {
        WriteFile(resources_ / path, text);
    }
    // Creates the manager and lets it start.
    MobileNotificationManager* Start() {
        MobileNotificationManager* manager = MobileNotificationManager::Instance();
        Tick();
        return manager;
    }
    // Runs one app event per word: "pause", "resume" or "quit".
    void Run(const Kinds& events) {
        // The tick after each event lets the manager handle it before the next is posted, so the
        // recorded calls keep the order of the words. A word other than these three would only run
        // a frame.
        for (const std::string& e : events) {
            if (e == "pause") engine().PostPause(true);
            if (e == "resume") engine().PostPause(false);
            if (e == "quit") engine().PostQuit();
            Tick();
        }
    }

    // Owned jointly with the engine, so the recorded calls stay readable whichever engine is
    // running.
    std::shared_ptr<FakeNotificationService> service = std::make_shared<FakeNotificationService>();

  private:
    tumblix::test::TempDir resources_;
};

TEST_F(MobileNotificationManagerTest, StartRegistersTheHighPriorityChannelThenCancelsAll) {
    WriteReminders(kTwoReminders);
    MobileNotificationManager* manager = Start();

    EXPECT_TRUE(manager->IsReady());
    // No ids are stored yet, so there are no single cancels between the channel and the
    // cancel-all.
    EXPECT_EQ(service->Kinds(), (Kinds{"channel", "cancelAll"}));
    const auto& channel = service->calls.front().channel;
    EXPECT_EQ(channel.id, engine::App::Identifier() + "_high_priority_channel_id");
    EXPECT_EQ(manager->CHANNEL_ID_MAX_PRIORITY, channel.id);
    EXPECT_EQ(channel.title, "Max Priority");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    ASSERT_EQ(manager->notificationList.size(), 2u);
    EXPECT_EQ(manager->notificationList[1].Title, "Stars");
    EXPECT_EQ(manager->notificationList[1].FireTime, 72);
}

// One run of app events with the service calls it should cause, given two reminders in the list.
struct LifecycleCase {
    const char* name;
    Kinds events;
    Kinds calls;  // after the start's channel and cancel-all
};

class Lifecycle : public MobileNotificationManagerTest,
                  public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, SchedulesAtEveryLeaveAndCancelsOnResume) {
    WriteReminders(kTwoReminders);
    Start();
    Run(GetParam().events);
    // Start adds these two calls whatever the case, so the cases list only what follows them.
    Kinds expected{"channel", "cancelAll"};
    expected.insert(expected.end(), GetParam().calls.begin(), GetParam().calls.end());
    EXPECT_EQ(service->Kinds(), expected);
}

// With two reminders a leave that schedules gives two sends, and a return after it gives two
// cancels and a cancel-all. In PauseThenQuit the quit adds nothing because the pause has already
// scheduled. ResumeWithoutPause finds no stored ids, so only the cancel-all remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"Pause", {"pause"}, {"send", "send"}},
        LifecycleCase{"Quit", {"quit"}, {"send", "send"}},
        LifecycleCase{"PauseThenQuit", {"pause", "quit"}, {"send", "send"}},
        // The resume cancels the ids stored at the pause; the second leave schedules again.
        LifecycleCase{"PauseResumePause",
                      {"pause", "resume", "pause"},
                      {"send", "send", "cancel", "cancel", "cancelAll", "send", "send"}},
        // Every leave after a return schedules; a quit while the pause's are pending does not.
        LifecycleCase{"PauseResumePauseQuit",
                      {"pause", "resume", "pause", "quit"},
                      {"send", "send", "cancel", "cancel", "cancelAll", "send", "send"}},
        LifecycleCase{"TwoReturns",
                      {"pause", "resume", "pause", "resume", "quit"},
                      {"send", "send", "cancel", "cancel", "cancelAll", "send", "send", "cancel",
                       "cancel", "cancelAll", "send", "send"}},
        LifecycleCase{"ResumeWithoutPause", {"resume"}, {"cancelAll"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileNotificationManagerTest, ScheduledRemindersCarryTheirFieldsAndAreStored) {
    WriteReminders(kTwoReminders);
    MobileNotificationManager* manager = Start();
    // Freezing the manager's clock lets the fire time be compared exactly with a value computed
    // from the same instant.
    const auto now = std::chrono::system_clock::now();
    manager->clock = [now] { return now; };
    // The fake hands out ids upwards from here, so the two reminders get 40 and 41, numbers that
    // cannot be confused with their own Ids 1 and 2.
    service->nextId = 40;
    Run({"pause"});

    ASSERT_EQ(service->Count("send"), 2);
    // Index 2 is the first send, after the channel and the cancel-all of the start.
    const auto& first = service->calls[2];
    EXPECT_EQ(first.channelId, manager->CHANNEL_ID_MAX_PRIORITY);
    EXPECT_EQ(first.notification.title, "Come back");
    EXPECT_EQ(first.notification.text, "A level waits");
    EXPECT_EQ(first.notification.smallIcon, "notify_icon_small");
    EXPECT_EQ(first.notification.largeIcon, "notify_icon_large");
    EXPECT_EQ(first.notification.number, 1);
    EXPECT_EQ(first.notification.fireTime, MobileNotificationManager::LocalHoursLater(now, 24));
    EXPECT_EQ(manager->notifList, (std::vector<int>{40, 41}));
    // The ids are written to the preferences as well as kept in memory, so that a later run can
    // cancel what this one scheduled.
    EXPECT_EQ(engine::Prefs::GetString("NotificationList"), "[40,41]");
    EXPECT_TRUE(manager->isScheduled);
}

TEST_F(MobileNotificationManagerTest, RemindersAreSentInTheActiveLanguageWhereTheTablesHaveThem) {
    WriteReminders(kTwoReminders);
    // Only reminder 1 has entries in the two tables, so reminder 2 shows what happens when a key
    // is missing.
    WriteResource("Localization/Languages.json",
                  R"([{"Name":"English","LanguageKey":"en","IsActive":true},
                      {"Name":"German","LanguageKey":"de","IsActive":true}])");
    WriteResource("Localization/Translation-English.json",
                  R"({"LanguageKey":"en","KeyList":[
                      {"Key":"ui.notification.1.title","Value":"Come back"},
                      {"Key":"ui.notification.1.description","Value":"A level waits"}]})");
    WriteResource("Localization/Translation-German.json",
                  R"({"LanguageKey":"de","KeyList":[
                      {"Key":"ui.notification.1.title","Value":"Komm zurück"},
                      {"Key":"ui.notification.1.description","Value":"Ein Level wartet"}]})");
    // Starts a fresh engine on a German device. This comes before either manager is created, since
    // the restart would leave managers of the old engine behind.
    UseDevice(engine::SystemLanguage::German);
    auto* localization =
        engine().CreateObject("_LocalizationManager")->AddComponent<tumblix::LocalizationManager>();
    // The tables must be loaded before the pause, because the reminder texts are looked up for the
    // language active by then.
    ASSERT_TRUE(AdvanceUntil([localization] { return localization->IsReady(); }));
    Start();
    Run({"pause"});

    ASSERT_EQ(service->Count("send"), 2);
    EXPECT_EQ(service->calls[2].notification.title, "Komm zurück");
    EXPECT_EQ(service->calls[2].notification.text, "Ein Level wartet");
    // A reminder without keys in the tables keeps the words of the list.
    EXPECT_EQ(service->calls[3].notification.title, "Stars");
    EXPECT_EQ(service->calls[3].notification.text, "Beat the target");
}

TEST_F(MobileNotificationManagerTest, StartCancelsTheIdsStoredByTheLastRun) {
    WriteReminders(kTwoReminders);
    // Stands for a run that ended with two reminders still scheduled. It is written before Start
    // because the stored ids are cancelled there.
    engine::Prefs::SetString("NotificationList", "[7,8]");
    MobileNotificationManager* manager = Start();

    // The stored ids are cancelled one by one in list order, and the cancel-all follows.
    ASSERT_EQ(service->Kinds(), (Kinds{"channel", "cancel", "cancel", "cancelAll"}));
    EXPECT_EQ(service->calls[1].id, 7);
    EXPECT_EQ(service->calls[2].id, 8);
    // The next scheduling stores only the new ids.
    Run({"pause"});
    // The old ids 7 and 8 must be gone from both places, or the next return would cancel them
    // again.
    EXPECT_EQ(manager->notifList, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine::Prefs::GetString("NotificationList"), "[1,2]");
}

// Each leave and each return is one batch of the service (one write of its file, however many
// reminders there are): the sends of a pause, the cancels and the cancel-all of a return.
TEST_F(MobileNotificationManagerTest, EachLeaveAndReturnIsOneBatch) {
    WriteReminders(kTwoReminders);
    engine::Prefs::SetString("NotificationList", "[7,8]");
    Start();  // the start cancels the last run's: batch 1
    Run({"pause", "resume"});
    ASSERT_EQ(service->Kinds(), (Kinds{"channel", "cancel", "cancel", "cancelAll", "send", "send",
                                       "cancel", "cancel", "cancelAll"}));
    std::vector<int> batches;
    for (const auto& call : service->calls) batches.push_back(call.batch);
    // The channel is registered outside any batch and carries 0. The start's two cancels and
    // cancel-all are batch 1, the two sends of the pause batch 2, and the three calls of the
    // resume batch 3.
    EXPECT_EQ(batches, (std::vector<int>{0, 1, 1, 1, 2, 2, 3, 3, 3}));
    // Depth 0 at the end shows that each batch that was opened has also been closed.
    EXPECT_EQ(service->batchDepth, 0);
}

TEST_F(MobileNotificationManagerTest, AStoredValueThatIsNoListOnlyCancelsAll) {
    WriteReminders(kTwoReminders);
    // JSON that breaks off after the colon, so it cannot be parsed and yields no ids to cancel.
    engine::Prefs::SetString("NotificationList", "{\"broken\":");
    Start();
    EXPECT_EQ(service->Kinds(), (Kinds{"channel", "cancelAll"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "NotificationList"));
    // The unreadable text is kept under a second key and the main key is reset to an empty list,
    // so the next start reads a valid value while the old one can still be inspected.
    EXPECT_EQ(engine::Prefs::GetString("NotificationList.corrupt"), "{\"broken\":");
    EXPECT_EQ(engine::Prefs::GetString("NotificationList"), "[]");
}

TEST_F(MobileNotificationManagerTest, NothingIsScheduledBeforeTheManagerIsSwitchedOn) {
    WriteReminders(kTwoReminders);
    MobileNotificationManager* manager = MobileNotificationManager::Instance();
    // Disabled before its first tick, the manager does not start, so neither the pause nor the
    // quit may schedule. The missing key shows that not even an empty list was stored.
    manager->SetEnabled(false);
    Tick();
    Run({"pause", "quit"});
    EXPECT_EQ(service->Count("send"), 0);
    EXPECT_FALSE(manager->isScheduled);
    EXPECT_FALSE(engine::Prefs::HasKey("NotificationList"));
}

// A reminder file that yields no usable reminders, and whether reading it should log an error.
struct ReminderFileCase {
    const char* name;
    const char* text;  // null: no file
    bool logsError;
};

class ReminderFile : public MobileNotificationManagerTest,
                     public ::testing::WithParamInterface<ReminderFileCase> {};

TEST_P(ReminderFile, AFileThatGivesNoRemindersSchedulesNothing) {
    // A null text leaves the file out altogether, which differs from the Empty case, where a file
    // exists with nothing in it.
    if (GetParam().text) WriteReminders(GetParam().text);
    MobileNotificationManager* manager = Start();
    Run({"pause"});

    EXPECT_TRUE(manager->notificationList.empty());
    EXPECT_EQ(service->Count("send"), 0);
    // Having nothing to send still counts as scheduled, and an empty list is stored just as a list
    // of ids would be.
    EXPECT_TRUE(manager->isScheduled);
    EXPECT_EQ(engine::Prefs::GetString("NotificationList"), "[]");
    EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Json/LocalNotifications"),
              GetParam().logsError);
}

// An empty file and an empty array are accepted as no reminders. A missing file, broken JSON, an
// object in place of the array and a text for FireTime each give no reminders too, but with an
// error.
INSTANTIATE_TEST_SUITE_P(Cases, ReminderFile,
                         ::testing::Values(ReminderFileCase{"Missing", nullptr, true},
                                           ReminderFileCase{"Empty", "", false},
                                           ReminderFileCase{"EmptyArray", "[]", false},
                                           ReminderFileCase{"NotJson", "[{\"Id\": 1,", true},
                                           ReminderFileCase{"ObjectNotArray", "{\"Id\": 1}", true},
                                           ReminderFileCase{"FireTimeNotANumber",
                                                            "[{\"Id\":1,\"FireTime\":\"soon\"}]",
                                                            true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hours of the reminder list are bounded when read, so the fire time cannot overflow.
struct HoursCase {
    const char* name;
    // The hours written to the file; the next field is what the list should hold after reading.
    int stored;
    int read;
};

class ReminderHours : public MobileNotificationManagerTest,
                      public ::testing::WithParamInterface<HoursCase> {};

TEST_P(ReminderHours, AreBoundedWhenReadAndGiveARealFireTime) {
    const HoursCase& c = GetParam();
    WriteReminders("[{\"Id\":1,\"Title\":\"t\",\"Description\":\"d\",\"FireTime\":" +
                   std::to_string(c.stored) + "}]");
    MobileNotificationManager* manager = Start();
    // A fixed instant, so the result does not depend on the day the test is run.
    const auto now = std::chrono::system_clock::from_time_t(1'800'000'000);
    manager->clock = [now] { return now; };
    ASSERT_EQ(manager->notificationList.size(), 1u);
    EXPECT_EQ(manager->notificationList[0].FireTime, c.read);
    // The warning must appear exactly when the value was changed, so hours already within bounds
    // stay silent.
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "FireTime"), c.read != c.stored);
    Run({"pause"});
    ASSERT_EQ(service->Count("send"), 1);
    const auto fire = service->calls.back().notification.fireTime;
    EXPECT_GE(fire, now);
    // Hours are counted on the local clock, so a change back from summer time on the way can make
    // the real span one hour longer than the number asked for. The extra hour allows for that in
    // whatever zone the test runs.
    EXPECT_LE(fire - now, std::chrono::hours(MobileNotificationManager::kMaxFireHours + 1));
}

// Values above the limit come down to kMaxFireHours and negative ones go up to 0. The lowest int
// is written as a subtraction because 2147483648 does not fit an int, so negating it would not
// give an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderHours,
    ::testing::Values(HoursCase{"Day", 24, 24},
                      HoursCase{"AYear", MobileNotificationManager::kMaxFireHours,
                                MobileNotificationManager::kMaxFireHours},
                      HoursCase{"IntLimit", 2147483647, MobileNotificationManager::kMaxFireHours},
                      HoursCase{"Negative", -2147483647 - 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileNotificationManagerTest, FileKeysAreMatchedRegardlessOfCase) {
    WriteReminders(R"([{"id": 3, "title": "Hi", "description": "Play", "firetime": 5}])");
    MobileNotificationManager* manager = Start();
    ASSERT_EQ(manager->notificationList.size(), 1u);
    EXPECT_EQ(manager->notificationList[0].Title, "Hi");
    EXPECT_EQ(manager->notificationList[0].FireTime, 5);
}

TEST_F(MobileNotificationManagerTest, WithoutAServiceItWarnsAndGoesOn) {
    WriteReminders(kTwoReminders);
    // Takes away the fake that the set-up installed, so the pause and the resume run with no
    // service to call.
    services::notifications::NotificationService::Install(engine(), nullptr);
    MobileNotificationManager* manager = Start();
    Run({"pause", "resume"});
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no notification service"));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

// Local time in a named zone for one test; the zone is put back afterwards.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        // The old value is copied because the pointer from getenv may no longer be valid once
        // setenv has changed the variable.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; without it, conversions could go on using
        // the previous zone.
        tzset();
    }
    ~ZoneScope() {
        // A variable that was not set before is removed again, since leaving it set to an empty
        // value would mean something else to the C library.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// Minutes and seconds stay 0 from the initialiser. The zone is the one in force at the call, so a
// ZoneScope has to exist first.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0 or
    // 1 could shift the result by an hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// The inverse of LocalTime: splits an instant into clock fields in the zone in force, using
// localtime_r so that the result goes into a struct of its own.
std::tm Local(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm t{};
    localtime_r(&seconds, &t);
    return t;
}

struct FireTimeCase {
    const char* name;
    const char* zone;
    int month, day;  // of 2026, at 20:00 local
    int hours;
    // Expected local day and hour. The month is not compared, so the cases stay within one month.
    int wantDay, wantHour;
};

class FireTime : public ::testing::TestWithParam<FireTimeCase> {};

TEST_P(FireTime, CountsWholeHoursOnTheLocalClock) {
    const FireTimeCase& c = GetParam();
    // The C library gives no error for an unknown zone name, so without this check a Berlin case
    // would run on the wrong clock and fail for a reason unrelated to the code.
    if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone))
        GTEST_SKIP() << "no time zone data for " << c.zone;
    // Has to be in place before the start time is built, and lasts until the result has been
    // split, so both conversions use the same zone.
    ZoneScope zone(c.zone);
    const auto from = LocalTime(2026, c.month, c.day, 20);
    const std::tm fired = Local(MobileNotificationManager::LocalHoursLater(from, c.hours));
    EXPECT_EQ(fired.tm_mday, c.wantDay);
    EXPECT_EQ(fired.tm_hour, c.wantHour);
    EXPECT_EQ(fired.tm_min, 0);
}

// FewHoursPastMidnight starts on the 10th at 20:00, and 20 + 5 = 25 rolls over to 01:00 on the
// 11th. Over the autumn change the same 24 clock hours take 25 real ones, so adding plain seconds
// would land on 19:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireTime,
    ::testing::Values(FireTimeCase{"NextDayUtc", "UTC", 6, 10, 24, 11, 20},
                      FireTimeCase{"ThreeDaysUtc", "UTC", 6, 10, 72, 13, 20},
                      FireTimeCase{"ZeroHours", "UTC", 6, 10, 0, 10, 20},
                      FireTimeCase{"FewHoursPastMidnight", "UTC", 6, 10, 5, 11, 1},
                      // Over the spring change (29 March) the next day's 20:00 is 23 hours on.
                      FireTimeCase{"AcrossSpringChange", "Europe/Berlin", 3, 28, 24, 29, 20},
                      FireTimeCase{"AcrossAutumnChange", "Europe/Berlin", 10, 24, 24, 25, 20}),
    [](const auto& info) { return std::string(info.param.name); });

class NotificationManagerTest : public tumblix::test::EngineFixture {};

TEST_F(NotificationManagerTest, AnEmptyAppIdIsLoggedAndKeepsTheOldOne) {
    tumblix::NotificationManager* manager = tumblix::NotificationManager::Instance();
    manager->SetAppId("app-1");
    // The empty id must be refused without clearing the one set just before.
    manager->SetAppId("");
    EXPECT_EQ(manager->onesignal_app_id, "app-1");
    EXPECT_EQ(log().Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"OneSignal AppId is null"}));
}

TEST_F(NotificationManagerTest, SchedulesOnceAfterItIsReady) {
    tumblix::NotificationManager* manager = tumblix::NotificationManager::Instance();
    manager->SetNotificationKeys({"a", "b"});
    // Called before the first tick, so the manager is not ready and the request has no effect; it
    // is not remembered either as a finished scheduling.
    manager->ScheduleAll();
    EXPECT_FALSE(manager->isScheduled);  // not started yet
    Tick();
    // By now the manager has started, so leaving the app schedules, and the keys set before the
    // start are the ones listed.
    engine().PostPause(true);
    Tick();
    EXPECT_TRUE(manager->isScheduled);
    EXPECT_EQ(manager->notificationList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager->CHANNEL_ID_MAX_PRIORITY,
              engine::App::Identifier() + "_high_priority_channel_id");
}

}  // namespace
