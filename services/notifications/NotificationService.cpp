/*
 * Stores the notification service in a slot kept among an engine's services and finds it again
 * through the current engine.
 */
#include "services/notifications/NotificationService.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::notifications {

void NotificationService::Install(engine::Engine& engine,
                                  std::shared_ptr<INotificationService> service) {
    engine.GetOrAddService<NotificationService>().service_ = std::move(service);
}

std::shared_ptr<INotificationService> NotificationService::Current() {
    const engine::Engine* engine = engine::Engine::Current();
    const NotificationService* slot = engine ? engine->Service<NotificationService>() : nullptr;
    // The returned shared pointer keeps the service alive for its holder, even if Install replaces
    // it meanwhile.
    return slot ? slot->service_ : nullptr;
}

}  // namespace services::notifications
