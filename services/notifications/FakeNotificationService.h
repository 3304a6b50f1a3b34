#pragma once

#include <string>
#include <vector>

#include "services/notifications/INotificationService.h"

namespace services::notifications {

/// A notification service for tests: records every call in order and hands out ids 1, 2, ...
/// (or from `nextId`).
class FakeNotificationService final : public INotificationService {
  public:
    /// One call as the service received it: "channel", "send", "cancel" or "cancelAll".
    struct Call {
        std::string kind;
        int id = 0;  ///< the id returned (send) or asked for (cancel)
        std::string channelId;
        LocalNotification notification;
        NotificationChannel channel;
        /// The batch the call was made in (1, 2, ... in order of the batches); 0 outside one.
        int batch = 0;
    };

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification,
                         const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    void BeginBatch() override;
    bool EndBatch() override;

    /// Number of calls of one kind.
    int Count(const std::string& kind) const;
    /// The kinds of the calls, in order.
    std::vector<std::string> Kinds() const;

    std::vector<Call> calls;
    /// The id the next send returns; default 1.
    int nextId = 1;
    /// Batches begun (outermost ones) and the depth of the open one.
    int batches = 0;
    int batchDepth = 0;
};

}  // namespace services::notifications
