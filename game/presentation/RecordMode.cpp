/*
 * Answers whether touches are recorded from two sources, a flag kept as a service of the engine
 * and a stored preference; either alone is enough.
 */
#include "game/presentation/RecordMode.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"

namespace tumblix {

void RecordMode::Enable(engine::Engine& engine, bool on) {
    engine.GetOrAddService<RecordMode>().on_ = on;
}

bool RecordMode::IsOn() {
    const engine::Engine* engine = engine::Engine::Current();
    const RecordMode* slot = engine ? engine->Service<RecordMode>() : nullptr;
    // A flag that is off does not overrule a stored 1.
    if (slot && slot->on_) return true;
    return engine::ReadStoredInt(kPrefsKey, 0, 0, 1, "RecordMode") == 1;
}

}  // namespace tumblix
