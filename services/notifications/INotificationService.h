#pragma once

#include <string>

#include "services/notifications/LocalNotification.h"
#include "services/notifications/NotificationChannel.h"

namespace services::notifications {

/// The local-notification service the game talks to: channels, scheduling with a fire time,
/// cancelling one or all. Main thread only.
class INotificationService {
  public:
    virtual ~INotificationService() = default;
    /// Registers (or updates) a channel.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` on the channel `channelId`; returns its id (positive).
    virtual int SendNotification(const LocalNotification& notification,
                                 const std::string& channelId) = 0;
    /// Cancels the notification `id` (scheduled or shown); an unknown id changes nothing.
    virtual void CancelNotification(int id) = 0;
    /// Cancels every notification of the app, scheduled and shown.
    virtual void CancelAllNotifications() = 0;
    /// Starts a batch: the changes until the matching EndBatch are kept as one (a service that
    /// keeps a file writes it once, at the end). Batches nest; NotificationBatch pairs the calls.
    virtual void BeginBatch() {}
    /// Ends a batch; false when keeping its changes failed.
    virtual bool EndBatch() { return true; }
};

}  // namespace services::notifications
