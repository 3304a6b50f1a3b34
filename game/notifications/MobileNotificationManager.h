#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/notifications/LocalNotificationData.h"

namespace tumblix {

/// Reminds the player while they are away: reads the reminders of "Json/LocalNotifications",
/// registers the high-priority channel, cancels what an earlier run scheduled when it starts
/// and when the app is resumed, and schedules every reminder once per run when the app is
/// paused or quits. Talks to the notification service installed on the engine
/// (services::notifications::NotificationService); without one it logs that once and does
/// nothing. The ids handed back are kept under "NotificationList" in the preferences store.
/// Placed switched off; the start-up switches it on. Main thread only.
class MobileNotificationManager final : public SingletonComponent<MobileNotificationManager> {
  public:
    /// Resource path of the reminder list.
    static constexpr const char* kResourcePath = "Json/LocalNotifications";
    /// A reminder's title and text are read from the translation tables under
    /// "ui.notification.<Id>.title" and "ui.notification.<Id>.description" when the
    /// localization manager is active and has them; else the list's own words are sent.
    static constexpr const char* kTextKeyPrefix = "ui.notification.";
    /// Preferences key of the ids scheduled last (a JSON array of ints).
    static constexpr const char* kNotificationListKey = "NotificationList";
    /// Appended to the application identifier to make the channel id.
    static constexpr const char* kChannelSuffix = "_high_priority_channel_id";
    static constexpr const char* kChannelTitle = "Max Priority";
    static constexpr const char* kChannelDescription = "Generic notifications";
    /// Importance "high" in the service's numbering (none 0, low 2, default 3, high 4).
    static constexpr int kChannelImportance = 4;
    static constexpr const char* kSmallIcon = "notify_icon_small";
    static constexpr const char* kLargeIcon = "notify_icon_large";
    /// Largest delay a reminder may have, in hours (a year); a longer one is read as this.
    static constexpr int kMaxFireHours = 24 * 365;

    /// The reminders read from the resource; empty until loaded.
    std::vector<LocalNotificationData> notificationList;
    /// The channel id: the application identifier followed by kChannelSuffix.
    std::string CHANNEL_ID_MAX_PRIORITY;
    /// Set while the reminders scheduled at the last leave are pending: set by ScheduleAll(),
    /// cleared by CancelAllLocalNotifications(), so every leave after a return schedules them
    /// again (a pause followed by a quit schedules once).
    bool isScheduled = false;
    /// Ids the service returned for the notifications scheduled in this run (emptied once the
    /// stored ids have been cancelled).
    std::vector<int> notifList;
    /// The local clock scheduling counts from; default std::chrono::system_clock::now.
    std::function<std::chrono::system_clock::time_point()> clock;

    /// Reads the reminder list into `notificationList`; a missing, malformed or wrongly typed
    /// file is logged (naming the file) and leaves the list empty.
    void LoadNotificationData();
    /// Cancels the stored ids (read from "NotificationList"), then every notification of the app.
    void CancelAllLocalNotifications();
    /// Schedules one reminder on the channel, in the active language, and records its id.
    void SendNotification(const LocalNotificationData& notifData);
    /// The translation of field `field` of reminder `id`, or `fallback`.
    static std::string Localized(int id, const std::string& field, const std::string& fallback);
    /// Schedules every reminder (not before the manager is ready, nothing while the last leave's
    /// are still pending) and stores the ids.
    void ScheduleAll();

    /// The moment `hours` whole hours after `from` on the local clock: the same wall-clock time
    /// of day `hours` later, also across a change to or from daylight saving time.
    static std::chrono::system_clock::time_point LocalHoursLater(
        std::chrono::system_clock::time_point from, int hours);

  protected:
    void OnStart() override;
    void OnPause(bool pause) override;
    void OnQuit() override;
};

}  // namespace tumblix
