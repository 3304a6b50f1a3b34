/*
 * Goes through the life cycle of a notification manager without handing anything to a service: the
 * app id and the keys are merely stored, and scheduling ends in a flag. ScheduleAll has an effect
 * only after OnStart has reported ready.
 */
#include "game/notifications/NotificationManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/notifications/MobileNotificationManager.h"

namespace tumblix {

void NotificationManager::OnCreate() {
    SingletonComponent::OnCreate();
    // Uses MobileNotificationManager's suffix, so both managers arrive at the same channel id.
    CHANNEL_ID_MAX_PRIORITY = engine::App::Identifier() + MobileNotificationManager::kChannelSuffix;
}

void NotificationManager::SetAppId(const std::string& appId) {
    if (appId.empty()) {
        engine::Log::Error(kMissingAppIdError);
        return;
    }
    onesignal_app_id = appId;
}

void NotificationManager::SetNotificationKeys(const std::vector<std::string>& notifList) {
    // Duplicates are not filtered: passing the same list twice stores its keys twice.
    notificationList.insert(notificationList.end(), notifList.begin(), notifList.end());
}

void NotificationManager::SendLocalNotification(const std::string&) {}

void NotificationManager::CancelLocalNotification(int) {}

void NotificationManager::CancelAllLocalNotifications() {}

void NotificationManager::ScheduleAll() {
    // Pause and quit both lead here; the flag makes the second call a no-op.
    if (!IsReady() || isScheduled) return;
    for ([[maybe_unused]] const std::string& key : notificationList) {
        // No push service: the keys are walked and nothing is sent.
    }
    isScheduled = true;
}

void NotificationManager::OnStart() {
    SetManagerReady();
}

void NotificationManager::OnPause(bool pause) {
    SingletonComponent::OnPause(pause);
    if (pause) ScheduleAll();
}

void NotificationManager::OnQuit() {
    SingletonComponent::OnQuit();
    ScheduleAll();
}

}  // namespace tumblix
