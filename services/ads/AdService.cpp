/*
 * Stores the shared ad service in a slot object that the engine keeps. Installing creates the slot
 * on first use and replaces any earlier service; a lookup returns null if there is no slot.
 */
#include "services/ads/AdService.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::ads {

void AdService::Install(engine::Engine& engine, std::shared_ptr<IAdService> service) {
    engine.GetOrAddService<AdService>().service_ = std::move(service);
}

std::shared_ptr<IAdService> AdService::Of(const engine::Engine& engine) {
    const AdService* slot = engine.Service<AdService>();
    return slot ? slot->service_ : nullptr;
}

std::shared_ptr<IAdService> AdService::Current() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? Of(*engine) : nullptr;
}

}  // namespace services::ads
