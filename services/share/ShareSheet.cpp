/*
 * Keeps the share sheet in a per-engine service slot: Install creates the slot on first use and
 * replaces its sheet, Of reads it without creating one, and Current applies Of to the current
 * engine.
 */
#include "services/share/ShareSheet.h"

#include <utility>

#include "engine/core/Engine.h"

namespace services::share {

void ShareSheet::Install(engine::Engine& engine, std::shared_ptr<IShareSheet> sheet) {
    engine.GetOrAddService<ShareSheet>().sheet_ = std::move(sheet);
}

std::shared_ptr<IShareSheet> ShareSheet::Of(const engine::Engine& engine) {
    const ShareSheet* slot = engine.Service<ShareSheet>();
    return slot ? slot->sheet_ : nullptr;
}

std::shared_ptr<IShareSheet> ShareSheet::Current() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? Of(*engine) : nullptr;
}

}  // namespace services::share
