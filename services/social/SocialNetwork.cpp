/*
 * Keeps an engine's social service in a slot on that engine. Current() looks up the current engine
 * and leaves the rest to Of().
 */
#include "services/social/SocialNetwork.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::social {

// Installing again replaces the service held before.
void SocialNetwork::Install(engine::Engine& engine, std::shared_ptr<ISocialNetwork> service) {
    engine.GetOrAddService<SocialNetwork>().service_ = std::move(service);
}

// Null when the engine has no slot.
std::shared_ptr<ISocialNetwork> SocialNetwork::Of(const engine::Engine& engine) {
    const SocialNetwork* slot = engine.Service<SocialNetwork>();
    return slot ? slot->service_ : nullptr;
}

std::shared_ptr<ISocialNetwork> SocialNetwork::Current() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? Of(*engine) : nullptr;
}

}  // namespace services::social
