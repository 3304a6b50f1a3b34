/*
 * Asks the engine, if there is one, to keep this object at creation.
 */
#include "game/core/DontDestroy.h"

#include "engine/core/Engine.h"

namespace tumblix {

void DontDestroy::OnCreate() {
    if (engine::Engine* owner = engine()) owner->MarkPersistent(gameObject());
}

}  // namespace tumblix
