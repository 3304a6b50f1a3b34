#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/notifications/INotificationService.h"

namespace services::notifications {

/// The slot of the notification service on an engine (see engine::ServiceSlot).
using NotificationService = engine::ServiceSlot<INotificationService>;

}  // namespace services::notifications
