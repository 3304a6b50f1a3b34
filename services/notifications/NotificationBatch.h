#pragma once

#include "services/notifications/INotificationService.h"

namespace services::notifications {

/// Keeps the schedules and cancels made while it lives as one batch of `service` (one write of
/// a file-keeping service instead of one per change).
class NotificationBatch {
  public:
    explicit NotificationBatch(INotificationService& service) : service_(service) {
        service_.BeginBatch();
    }
    ~NotificationBatch() { service_.EndBatch(); }
    NotificationBatch(const NotificationBatch&) = delete;
    NotificationBatch& operator=(const NotificationBatch&) = delete;

  private:
    INotificationService& service_;
};

}  // namespace services::notifications
