/*
 * Keeps the reachability checker in a per-engine service slot: Install creates the slot on first
 * use and replaces its checker, while Current yields null if the engine, slot or checker is
 * absent.
 */
#include "services/reachability/Reachability.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::reachability {

void Reachability::Install(engine::Engine& engine, std::shared_ptr<IReachabilityChecker> checker) {
    engine.GetOrAddService<Reachability>().checker_ = std::move(checker);
}

std::shared_ptr<IReachabilityChecker> Reachability::Current() {
    const engine::Engine* engine = engine::Engine::Current();
    const Reachability* slot = engine ? engine->Service<Reachability>() : nullptr;
    return slot ? slot->checker_ : nullptr;
}

}  // namespace services::reachability
