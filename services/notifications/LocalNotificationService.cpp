#include "services/notifications/LocalNotificationService.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace services::notifications {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

std::int64_t ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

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

NotificationChannel ChannelFrom(const Json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.title = j.value("title", std::string());
    c.description = j.value("description", std::string());
    c.importance = j.value("importance", 3);
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.lockScreenVisibility = j.value("lockScreenVisibility", 0);
    c.vibrationPattern = j.value("vibrationPattern", std::vector<long>{});
    return c;
}

Json NotificationJson(const ScheduledNotification& s) {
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
    s.id = j.at("id").get<int>();
    s.channelId = j.value("channel", std::string());
    s.notification.title = j.value("title", std::string());
    s.notification.text = j.value("text", std::string());
    s.notification.smallIcon = j.value("smallIcon", std::string());
    s.notification.largeIcon = j.value("largeIcon", std::string());
    s.notification.fireTime =
        Clock::time_point(std::chrono::seconds(j.at("fireTime").get<std::int64_t>()));
    s.notification.number = j.value("number", 1);
    return s;
}

}  // namespace

LocalNotificationService::LocalNotificationService(engine::Engine& engine,
                                                   LocalNotificationSetup setup)
    : engine_(engine), setup_(std::move(setup)) {
    Load();
    hookId_ = engine_.AddPhaseHook(engine::FramePhase::Input, [this] { PostDue(); });
    wakeId_ = engine_.AddWakeSource([this] { return SecondsUntilNextDue(); });
}

LocalNotificationService::~LocalNotificationService() {
    engine_.RemoveWakeSource(wakeId_);
    engine_.RemovePhaseHook(hookId_);
}

std::string LocalNotificationService::LocalTimeText(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return std::string(text, n);
}

Clock::time_point LocalNotificationService::Now() const {
    return setup_.clock ? setup_.clock() : Clock::now();
}

void LocalNotificationService::Load() {
    std::ifstream in(setup_.file, std::ios::binary);
    if (!in) return;  // nothing kept yet
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    try {
        const Json root = Json::parse(text.str());
        std::vector<ScheduledNotification> scheduled;
        std::vector<NotificationChannel> channels;
        for (const Json& c : root.value("channels", Json::array()))
            channels.push_back(ChannelFrom(c));
        for (const Json& n : root.value("scheduled", Json::array()))
            scheduled.push_back(NotificationFrom(n));
        int nextId = root.value("nextId", 1);
        for (const ScheduledNotification& s : scheduled) nextId = std::max(nextId, s.id + 1);
        scheduled_ = std::move(scheduled);
        channels_ = std::move(channels);
        nextId_ = std::max(nextId, 1);
    } catch (const std::exception& e) {
        std::filesystem::path kept = setup_.file;
        kept += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(setup_.file, kept, ec);
        engine::Log::Exception(
            "LocalNotificationService", "Load",
            setup_.file.string() + ": " + e.what() + " (kept as " + kept.string() + ")");
    }
}

void LocalNotificationService::Store() const {
    Json root;
    root["nextId"] = nextId_;
    root["channels"] = Json::array();
    for (const NotificationChannel& c : channels_) root["channels"].push_back(ChannelJson(c));
    root["scheduled"] = Json::array();
    for (const ScheduledNotification& s : scheduled_)
        root["scheduled"].push_back(NotificationJson(s));
    std::error_code ec;
    if (setup_.file.has_parent_path())
        std::filesystem::create_directories(setup_.file.parent_path(), ec);
    std::filesystem::path temporary = setup_.file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out) {
            engine::Log::Exception("LocalNotificationService", "Store",
                                   "cannot write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, setup_.file, ec);
    if (ec) {
        engine::Log::Exception("LocalNotificationService", "Store",
                               "cannot replace " + setup_.file.string() + ": " + ec.message());
    }
}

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
    held.id = nextId_++;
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
        TraceLine("cancel", id, nullptr);
        return;
    }
    const ScheduledNotification held = *it;
    scheduled_.erase(it);
    Store();
    TraceLine("cancel", id, &held);
}

void LocalNotificationService::CancelAllNotifications() {
    const std::vector<ScheduledNotification> held = std::move(scheduled_);
    scheduled_.clear();
    Store();
    for (const ScheduledNotification& s : held) TraceLine("cancel", s.id, &s);
    TraceLine("cancel", "all", nullptr);
}

double LocalNotificationService::SecondsUntilNextDue() const {
    if (scheduled_.empty()) return std::numeric_limits<double>::infinity();
    Clock::time_point first = scheduled_.front().notification.fireTime;
    for (const ScheduledNotification& s : scheduled_) first = std::min(first, s.notification.fireTime);
    const double left = std::chrono::duration<double>(first - Now()).count();
    return std::max(0.0, left);
}

int LocalNotificationService::PostDue() {
    if (scheduled_.empty()) return 0;
    const Clock::time_point now = Now();
    std::vector<ScheduledNotification> due;
    auto keep = std::stable_partition(
        scheduled_.begin(), scheduled_.end(),
        [&](const ScheduledNotification& s) { return s.notification.fireTime > now; });
    due.assign(keep, scheduled_.end());
    if (due.empty()) return 0;
    scheduled_.erase(keep, scheduled_.end());
    Store();
    for (const ScheduledNotification& s : due) {
        if (setup_.notifier)
            setup_.notifier->Show(s.notification.title, s.notification.text,
                                  s.notification.largeIcon);
    }
    return static_cast<int>(due.size());
}

}  // namespace services::notifications
