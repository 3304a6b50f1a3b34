/*
 * Schedules the reminders of a JSON list when the player leaves the app and cancels them when the
 * player comes back. OnStart builds the channel id, loads the list and cancels what an earlier run
 * left, and only then marks the manager ready; ScheduleAll does nothing before that. Pause and
 * quit both end in ScheduleAll, and isScheduled keeps the second from adding duplicates until a
 * cancel clears it. The ids the service returns gather in notifList and go to the preferences,
 * from where the next cancel, possibly in a later run, reads them back.
 */
#include "game/notifications/MobileNotificationManager.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationManager.h"
#include "services/notifications/NotificationBatch.h"
#include "services/notifications/NotificationService.h"

namespace tumblix {

namespace {

namespace notify = services::notifications;

// Looked up again for each use; methods that make several calls keep the returned pointer in a
// local, which holds the service alive while they work with it.
std::shared_ptr<notify::INotificationService> Service() {
    return notify::NotificationService::Current();
}

// Returns true when no service is installed. Only OnStart asks, so the warning appears at the
// start, while the later methods skip the service silently.
bool WarnWithoutService() {
    if (Service()) return false;
    engine::Log::Warning(
        "MobileNotificationManager --> no notification service is installed; "
        "reminders are not scheduled");
    return true;
}

}  // namespace

// Adds the hours to the broken-down local time and lets mktime normalise it: 22:30 plus 5 gives
// hour 27, which becomes 03:30 on the next day. Because the clock fields are moved and not the
// elapsed seconds, 24 hours across a daylight saving change land on the same time of day, 23 or 25
// real hours later.
std::chrono::system_clock::time_point MobileNotificationManager::LocalHoursLater(
    std::chrono::system_clock::time_point from, int hours) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(from);
    // The calendar functions work in whole seconds, so the rest is set aside here and added back
    // at the end.
    const auto fraction = from - std::chrono::system_clock::from_time_t(seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour += hours;
    local.tm_isdst = -1;  // let the calendar decide whether daylight saving applies then
    const std::time_t later = std::mktime(&local);
    // mktime reports failure as -1; plain elapsed hours are then used, without any daylight saving
    // adjustment.
    if (later == static_cast<std::time_t>(-1)) return from + std::chrono::hours(hours);
    return std::chrono::system_clock::from_time_t(later) + fraction;
}

void MobileNotificationManager::OnStart() {
    CHANNEL_ID_MAX_PRIORITY = engine::App::Identifier() + kChannelSuffix;
    if (!WarnWithoutService()) {
        Service()->RegisterNotificationChannel(
            notify::NotificationChannel{.id = CHANNEL_ID_MAX_PRIORITY,
                                        .title = kChannelTitle,
                                        .description = kChannelDescription,
                                        .importance = kChannelImportance,
                                        .canBypassDnd = false,
                                        .canShowBadge = false,
                                        .enableLights = false,
                                        .enableVibration = false,
                                        .lockScreenVisibility = 0,
                                        .vibrationPattern = {}});
    }
    LoadNotificationData();
    CancelAllLocalNotifications();
    SetManagerReady();
}

void MobileNotificationManager::LoadNotificationData() {
    notificationList.clear();
    const std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
    if (!text || text->empty()) return;  // missing (logged by the resources) or empty
    try {
        notificationList = engine::json::Parse<std::vector<LocalNotificationData>>(
            *text, {.keys = engine::json::KeyMatch::IgnoreCase, .source = kResourcePath});
        // Hours beyond a year are no reminder; bounded here, the fire time cannot overflow.
        for (LocalNotificationData& data : notificationList) {
            // With the bound at 8760, a FireTime of 10000 becomes 8760 and one of -3 becomes 0,
            // which means the moment of scheduling.
            const int hours = std::clamp(data.FireTime, 0, kMaxFireHours);
            if (hours == data.FireTime) continue;
            engine::Log::Warning(std::string("MobileNotificationManager --> ") + kResourcePath +
                                 ": reminder " + std::to_string(data.Id) + " FireTime " +
                                 std::to_string(data.FireTime) + " hours read as " +
                                 std::to_string(hours));
            data.FireTime = hours;
        }
    } catch (const std::exception& e) {
        notificationList.clear();
        engine::Log::Exception("MobileNotificationManager", "LoadNotificationData", e.what());
    }
}

void MobileNotificationManager::CancelAllLocalNotifications() {
    // Declared before the batch, so it is destroyed after it and outlives the batch made on it.
    std::shared_ptr<notify::INotificationService> service = Service();
    // Every cancel of the list and the cancel-all are kept by the service in one write.
    std::optional<notify::NotificationBatch> batch;
    if (service) batch.emplace(*service);
    if (engine::Prefs::HasKey(kNotificationListKey)) {
        try {
            notifList = engine::json::Parse<std::vector<int>>(
                engine::Prefs::GetString(kNotificationListKey), {.source = kNotificationListKey});
            if (service)
                for (int id : notifList) service->CancelNotification(id);
            // Cancelled ids are done with: kept, they would be stored again with the next
            // ones and the stored list would grow with every run.
            notifList.clear();
        } catch (const std::exception& e) {
            // A stored value that is no list of ids: kept aside, and the cancel-all below
            // takes every reminder away all the same.
            notifList.clear();
            // notifList is emptied before this call because its JSON form, now an empty list, is
            // passed along.
            engine::RecoverUnreadable({.key = kNotificationListKey,
                                       .who = "MobileNotificationManager",
                                       .operation = "CancelAllLocalNotifications",
                                       .why = std::string("stored ") + kNotificationListKey +
                                              " is not a list of ids: " + e.what()},
                                      engine::json::Write(notifList));
        }
    }
    if (service) service->CancelAllNotifications();
    // Cancelled: the next leave schedules them again.
    isScheduled = false;
}

// Reminder 3 with field "title" looks up "ui.notification.3.title". Getting the key itself back
// counts as having no translation, so the list's own words are used.
std::string MobileNotificationManager::Localized(int id, const std::string& field,
                                                 const std::string& fallback) {
    if (!LocalizationManager::IsManagerActive()) return fallback;
    const std::string key = std::string(kTextKeyPrefix) + std::to_string(id) + "." + field;
    std::string text = LocalizationManager::Instance()->GetLocalizedString(key);
    return text == key ? fallback : text;
}

// The texts are looked up here, in the language active at scheduling. The id is added in memory
// only; ScheduleAll stores it.
void MobileNotificationManager::SendNotification(const LocalNotificationData& notifData) {
    std::shared_ptr<notify::INotificationService> service = Service();
    if (!service) return;
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    const int id = service->SendNotification(
        notify::LocalNotification{
            .title = Localized(notifData.Id, "title", notifData.Title),
            .text = Localized(notifData.Id, "description", notifData.Description),
            .smallIcon = kSmallIcon,
            .largeIcon = kLargeIcon,
            .fireTime = LocalHoursLater(now, notifData.FireTime),
            .number = 1},
        CHANNEL_ID_MAX_PRIORITY);
    notifList.push_back(id);
}

void MobileNotificationManager::ScheduleAll() {
    if (!IsReady() || isScheduled) return;
    if (std::shared_ptr<notify::INotificationService> service = Service()) {
        // The batch ends with this block, before the ids are written to the preferences.
        const notify::NotificationBatch batch(*service);  // one write for all of them
        for (const LocalNotificationData& data : notificationList) SendNotification(data);
    }
    isScheduled = true;
    // Saved right away, as a later run can cancel these reminders by id only from the stored list.
    engine::Prefs::SetString(kNotificationListKey, engine::json::Write(notifList));
    engine::Prefs::Save();
}

void MobileNotificationManager::OnPause(bool pause) {
    SingletonComponent::OnPause(pause);
    if (pause) {
        ScheduleAll();
    } else {
        CancelAllLocalNotifications();
    }
}

void MobileNotificationManager::OnQuit() {
    SingletonComponent::OnQuit();
    ScheduleAll();
}

}  // namespace tumblix
