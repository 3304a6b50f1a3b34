#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"

namespace tumblix {

/// The shell of a push-notification manager: keeps an app id and notification keys and
/// schedules nothing. Nothing in the game uses it yet. Main thread only.
class NotificationManager final : public SingletonComponent<NotificationManager> {
  public:
    /// Logged when SetAppId gets no id.
    static constexpr const char* kMissingAppIdError = "OneSignal AppId is null";

    bool isScheduled = false;
    /// Created empty; not used.
    std::map<std::string, std::string> notification;
    std::string onesignal_app_id;
    /// Notification keys.
    std::vector<std::string> notificationList;
    /// The application identifier followed by "_high_priority_channel_id".
    std::string CHANNEL_ID_MAX_PRIORITY;

    /// Stores `appId`; an empty one logs kMissingAppIdError and keeps the old id.
    void SetAppId(const std::string& appId);
    /// Appends every key of `notifList`.
    void SetNotificationKeys(const std::vector<std::string>& notifList);
    /// Does nothing (no push service here).
    void SendLocalNotification(const std::string& notificationName);
    /// Does nothing (no push service here).
    void CancelLocalNotification(int notificationId);
    /// Does nothing (no push service here).
    void CancelAllLocalNotifications();
    /// Once ready and not yet scheduled: walks the keys without sending, then sets isScheduled.
    void ScheduleAll();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool pause) override;
    void OnQuit() override;
};

}  // namespace tumblix
