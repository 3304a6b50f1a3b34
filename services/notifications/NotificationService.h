#pragma once

#include <memory>

#include "services/notifications/INotificationService.h"

namespace engine {
class Engine;
}

namespace services::notifications {

/// The slot of the notification service on an engine: the app (or a test) installs one, the
/// game asks for it. The service lives as long as the engine's services.
class NotificationService {
  public:
    /// Installs `service` on `engine` (null uninstalls).
    static void Install(engine::Engine& engine, std::shared_ptr<INotificationService> service);
    /// The service installed on the current engine; null without an engine or a service.
    static std::shared_ptr<INotificationService> Current();

  private:
    std::shared_ptr<INotificationService> service_;
};

}  // namespace services::notifications
