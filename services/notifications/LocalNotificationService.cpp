/*
 * Keeps channels and pending reminders in memory, mirrors them to a JSON file and hands each
 * reminder to the desktop notifier once its time has come. The constructor loads the file and then
 * hooks into the engine: PostDue() runs in the input phase, and SecondsUntilNextDue() tells the
 * engine how long it may wait. The operations that change the lists call Store(), which rewrites
 * the whole file, or only marks it dirty while a batch is open. A file that cannot be read or
 * parsed is moved out of the way, and the service starts empty.
 */
#include "services/notifications/LocalNotificationService.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/json/Text.h"
#include "engine/prefs/StoredValues.h"

namespace services::notifications {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

// Cuts off the fraction, so a reminder due at 10.9 s is written as 10 and may fire up to a second
// earlier after a reload.
std::int64_t ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The keys must match those ChannelFrom reads: a key renamed on one side only would quietly load
// as its default, or fail the load in the case of "id".
Json ChannelJson(const NotificationChannel& c) {
    return Json{{"id", c.id},
                {"title", c.title},
                {"description", c.description},
                {"importance", c.importance},
                {"canBypassDnd", c.canBypassDnd},
                {"canShowBadge", c.canShowBadge},
                {"enableLights", c.enableLights},
                {"enableVibration", c.enableVibration},
                {"lockScreenVisibility", c.lockScreenVisibility},
                {"vibrationPattern", c.vibrationPattern}};
}

// The ranges a kept file's numbers must fall in; a file with a number outside is set aside.
// Reminder ids and badge numbers stop well short of the int's end, so counting on never
// overflows; fire times end in 2100 (the clock counts nanoseconds in 64 bits up to 2262).
constexpr int kMaxId = 1'000'000'000;
constexpr std::int64_t kMaxFireSeconds = 4'102'444'800;  // 2100-01-01T00:00:00Z

// A whole number of the file within [low, high]; `fallback` when the key is absent. Anything
// else (a fraction, a text, a number out of range) is an error naming the key: converting it
// would be undefined.
std::int64_t WholeNumber(const Json& j, const char* key, std::int64_t fallback, std::int64_t low,
                         std::int64_t high) {
    // The default applies only to an absent key; a key that is present with a null value is
    // refused below as not a whole number.
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Tested before the signed conversion, because a value above the signed 64-bit range would
    // turn negative there and the error would no longer be certain. The cast of `high` relies on
    // callers passing a limit that is not negative.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        throw std::out_of_range(std::string("\"") + key + "\" is out of range");
    // Goes by how the number is written: 3 passes, 3.0 is stored as a floating-point number and is
    // refused.
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a whole number");
    const std::int64_t value = it->get<std::int64_t>();
    if (value < low || value > high)
        throw std::out_of_range(std::string("\"") + key + "\" is out of range");
    return value;
}

// The limits are those of int, so the narrowing cast cannot change the value.
int IntField(const Json& j, const char* key, int fallback) {
    return static_cast<int>(WholeNumber(j, key, fallback, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

NotificationChannel ChannelFrom(const Json& j) {
    NotificationChannel c;
    // The one required key of a channel: at() throws when it is absent, which makes Load() reject
    // the whole file. The other keys fall back to defaults, but a value of the wrong type throws
    // as well.
    c.id = j.at("id").get<std::string>();
    c.title = j.value("title", std::string());
    c.description = j.value("description", std::string());
    c.importance = IntField(j, "importance", 3);
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.lockScreenVisibility = IntField(j, "lockScreenVisibility", 0);
    if (const auto it = j.find("vibrationPattern"); it != j.end()) {
        // get_ref throws unless the value is an array, so an object or a single number is not
        // taken for a pattern.
        for (const Json& step : it->get_ref<const Json::array_t&>()) {
            // Wraps the bare array element in an object, so that WholeNumber can check it like a
            // named field; its errors then speak of "step".
            const Json one{{"step", step}};
            c.vibrationPattern.push_back(
                static_cast<long>(WholeNumber(one, "step", 0, std::numeric_limits<long>::min(),
                                              std::numeric_limits<long>::max())));
        }
    }
    return c;
}

Json NotificationJson(const ScheduledNotification& s) {
    // "fireTimeLocal" is there for people reading the file. NotificationFrom takes the moment from
    // "fireTime" alone, so editing the local text changes nothing.
    return Json{{"id", s.id},
                {"channel", s.channelId},
                {"title", s.notification.title},
                {"text", s.notification.text},
                {"smallIcon", s.notification.smallIcon},
                {"largeIcon", s.notification.largeIcon},
                {"fireTime", ToSeconds(s.notification.fireTime)},
                {"fireTimeLocal", LocalNotificationService::LocalTimeText(s.notification.fireTime)},
                {"number", s.notification.number}};
}

ScheduledNotification NotificationFrom(const Json& j) {
    ScheduledNotification s;
    if (!j.contains("id")) throw std::invalid_argument("a notification has no \"id\"");
    // The fallback 0 is never used, as the key was just found. Ids start at 1, so a kept 0 or
    // negative id is an error.
    s.id = static_cast<int>(WholeNumber(j, "id", 0, 1, kMaxId));
    s.channelId = j.value("channel", std::string());
    s.notification.title = j.value("title", std::string());
    s.notification.text = j.value("text", std::string());
    s.notification.smallIcon = j.value("smallIcon", std::string());
    s.notification.largeIcon = j.value("largeIcon", std::string());
    if (!j.contains("fireTime")) throw std::invalid_argument("a notification has no \"fireTime\"");
    const std::int64_t fire = WholeNumber(j, "fireTime", 0, 0, kMaxFireSeconds);
    // The clock may count in nanoseconds; the largest accepted value gives about 4.1e18 of them,
    // below the 64-bit limit of about 9.2e18.
    s.notification.fireTime = Clock::time_point(std::chrono::seconds(fire));
    s.notification.number = static_cast<int>(WholeNumber(j, "number", 1, 0, kMaxId));
    return s;
}

}  // namespace

LocalNotificationService::LocalNotificationService(engine::Engine& engine,
                                                   LocalNotificationSetup setup)
    : engine_(engine), setup_(std::move(setup)) {
    // Loading comes first, so the hooks registered next already see the kept reminders. Those that
    // fell due while the program was not running are posted at the first PostDue().
    Load();
    hookId_ = engine_.AddPhaseHook(engine::FramePhase::Input, [this] { PostDue(); });
    wakeId_ = engine_.AddWakeSource([this] { return SecondsUntilNextDue(); });
}

LocalNotificationService::~LocalNotificationService() {
    // Both callbacks capture `this`, so they must be gone before the members are; the engine has
    // to outlive this service.
    engine_.RemoveWakeSource(wakeId_);
    engine_.RemovePhaseHook(hookId_);
}

std::string LocalNotificationService::LocalTimeText(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    // Gives text such as 2030-05-01T09:30:00+0200, which is 24 characters and fits the buffer with
    // room to spare.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return std::string(text, n);
}

Clock::time_point LocalNotificationService::Now() const {
    // A clock given in the setup replaces the system clock for every due check, which lets a
    // caller control the time.
    return setup_.clock ? setup_.clock() : Clock::now();
}

// Builds a separate Kept and throws on the first bad entry, so the caller never receives half a
// file.
LocalNotificationService::Kept LocalNotificationService::Parse(std::string_view text,
                                                               std::string_view source) {
    const Json root = engine::json::ParseText(text, source);
    Kept kept;
    for (const Json& c : root.value("channels", Json::array()))
        kept.channels.push_back(ChannelFrom(c));
    for (const Json& n : root.value("scheduled", Json::array()))
        kept.scheduled.push_back(NotificationFrom(n));
    // The stored counter is only a lower bound. With "nextId" 3 and kept ids 2 and 7 the result is
    // 8, so a new reminder does not take the id of a kept one.
    int nextId = static_cast<int>(WholeNumber(root, "nextId", 1, 1, kMaxId));
    // The next id follows every kept one; at the largest id it stays there.
    for (const ScheduledNotification& s : kept.scheduled)
        nextId = std::max(nextId, std::min(s.id, kMaxId - 1) + 1);
    kept.nextId = std::max(nextId, 1);
    return kept;
}

void LocalNotificationService::Load() {
    const engine::FileText text = engine::Files::Read(setup_.file, kMaxFileBytes);
    if (text.status == engine::FileText::Status::Missing) return;  // nothing kept yet
    std::string problem = text.error;
    if (text) {
        try {
            // The members are assigned only after the whole text has parsed; a throw leaves them
            // at their initial, empty state.
            Kept kept = Parse(text.text, setup_.file.string());
            scheduled_ = std::move(kept.scheduled);
            channels_ = std::move(kept.channels);
            nextId_ = kept.nextId;
            return;
        } catch (const std::exception& e) {
            problem = setup_.file.string() + ": " + e.what();
        }
    }
    // Moved aside under a free copy name (a bounded number of them), so a second damaged file
    // never takes the place of the first one kept.
    const std::string keptName =
        engine::KeptCopyName(setup_.file.string(), text.text, [](const std::string& copy) {
            const engine::FileText keptText = engine::Files::Read(copy, kMaxFileBytes);
            return keptText ? std::optional<std::string>(keptText.text) : std::nullopt;
        });
    // The error_code overloads keep a failed remove or rename from throwing out of the
    // constructor. Moving the file matters because the next Store() replaces whatever is at that
    // path.
    std::error_code ec;
    if (keptName.empty())
        std::filesystem::remove(setup_.file, ec);  // the same text is kept already
    else
        std::filesystem::rename(setup_.file, keptName, ec);
    const std::string where = keptName.empty() ? "kept earlier" : "kept as " + keptName;
    engine::Log::Exception("LocalNotificationService", "Load", problem + " (" + where + ")");
}

bool LocalNotificationService::Store() {
    // Inside a batch, true means only that the change was noted; the result of the actual write
    // comes from the outermost EndBatch().
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return true;
    }
    Json root;
    root["nextId"] = nextId_;
    root["channels"] = Json::array();
    for (const NotificationChannel& c : channels_) root["channels"].push_back(ChannelJson(c));
    root["scheduled"] = Json::array();
    for (const ScheduledNotification& s : scheduled_)
        root["scheduled"].push_back(NotificationJson(s));
    std::string error;
    if (!engine::Files::Replace(setup_.file, root.dump(2) + '\n', error)) {
        engine::Log::Exception("LocalNotificationService", "Store", error);
        return false;
    }
    return true;
}

void LocalNotificationService::BeginBatch() {
    ++batchDepth_;
}

bool LocalNotificationService::EndBatch() {
    // An unmatched end is ignored, so the depth never goes negative.
    if (batchDepth_ == 0) return true;
    // Only the outermost end writes, and only after a change: begin, begin, send, end, end writes
    // once, at the second end.
    if (--batchDepth_ > 0 || !batchDirty_) return true;
    // Cleared after the depth has reached 0, so the Store() below really writes instead of marking
    // the batch dirty again.
    batchDirty_ = false;
    return Store();
}

// `id` is JSON because it is a number for one reminder but the text "all" for a full cancel. A
// null `held` writes title and fire time as null, so a line has the same four fields either way.
void LocalNotificationService::TraceLine(std::string_view action, const Json& id,
                                         const ScheduledNotification* held) const {
    if (!setup_.trace) return;
    Json fields;
    fields["action"] = action;
    fields["id"] = id;
    fields["title"] = held ? Json(held->notification.title) : Json(nullptr);
    fields["fireTime"] = held ? Json(LocalTimeText(held->notification.fireTime)) : Json(nullptr);
    setup_.trace("notification", fields);
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    // The game is about to schedule: find out now whether the desktop can show anything.
    if (setup_.notifier && !prepared_) setup_.notifier->Prepare();
    prepared_ = true;
    // Channels are unique by id: registering a known id replaces all its settings in place and
    // keeps its position in the file.
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
    Store();
}

int LocalNotificationService::SendNotification(const LocalNotification& notification,
                                               const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        engine::Log::Warning("LocalNotificationService --> channel '" + channelId +
                             "' is not registered; the notification is kept on it anyway");
    }
    ScheduledNotification held;
    // The id is taken before the counter moves on. It is returned even when Store() fails: the
    // failure is logged and the reminder stays in memory.
    held.id = nextId_;
    if (nextId_ < kMaxId) ++nextId_;  // saturates at the largest id
    held.channelId = channelId;
    held.notification = notification;
    scheduled_.push_back(held);
    Store();
    TraceLine("schedule", held.id, &held);
    return held.id;
}

void LocalNotificationService::CancelNotification(int id) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const ScheduledNotification& s) { return s.id == id; });
    if (it == scheduled_.end()) {
        // An unknown id, for example of a reminder already posted, is still traced, but the file
        // is not rewritten.
        TraceLine("cancel", id, nullptr);
        return;
    }
    // Copied before erase, which invalidates `it`; the trace below still needs the title and time.
    const ScheduledNotification held = *it;
    scheduled_.erase(it);
    Store();
    TraceLine("cancel", id, &held);
}

void LocalNotificationService::CancelAllNotifications() {
    const std::vector<ScheduledNotification> held = std::move(scheduled_);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly
    // before Store() reads it.
    scheduled_.clear();
    Store();
    // Traces one line for each dropped reminder, then a closing "all" line, which appears even
    // when nothing was scheduled.
    for (const ScheduledNotification& s : held) TraceLine("cancel", s.id, &s);
    TraceLine("cancel", "all", nullptr);
}

double LocalNotificationService::SecondsUntilNextDue() const {
    // Infinity stands for nothing to wait for.
    if (scheduled_.empty()) return std::numeric_limits<double>::infinity();
    Clock::time_point first = scheduled_.front().notification.fireTime;
    for (const ScheduledNotification& s : scheduled_)
        first = std::min(first, s.notification.fireTime);
    const double left = std::chrono::duration<double>(first - Now()).count();
    // An overdue reminder gives 0 rather than a negative wait: fire times 90 s and 30 s ahead give
    // 30, one 5 s past gives 0.
    return std::max(0.0, left);
}

int LocalNotificationService::PostDue() {
    if (scheduled_.empty()) return 0;
    const Clock::time_point now = Now();
    std::vector<ScheduledNotification> due;
    // Pending reminders move to the front and due ones to the back, both in their scheduling
    // order. A fire time equal to `now` counts as due.
    auto keep = std::stable_partition(
        scheduled_.begin(), scheduled_.end(),
        [&](const ScheduledNotification& s) { return s.notification.fireTime > now; });
    due.assign(keep, scheduled_.end());
    if (due.empty()) return 0;
    scheduled_.erase(keep, scheduled_.end());
    // The due reminders leave the list and the file is updated before the first Show, so the
    // notifier is called with the lists already settled. Show's result is not used: a reminder is
    // posted at most once, and without a notifier it simply leaves the list.
    Store();
    for (const ScheduledNotification& s : due) {
        if (setup_.notifier)
            setup_.notifier->Show(s.notification.title, s.notification.text,
                                  s.notification.largeIcon);
    }
    return static_cast<int>(due.size());
}

}  // namespace services::notifications
