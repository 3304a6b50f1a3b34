/*
 * Reads pointer state from the current engine's event system, giving a zero vector or a count of 0
 * when either the engine or that service is absent.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"

namespace engine {

Vec3 Input::mousePosition() {
    Engine* e = Engine::Current();
    const EventSystem* es = e ? e->Service<EventSystem>() : nullptr;
    return es ? Vec3(es->pointerPosition()) : Vec3{};
}

int Input::touchCount() {
    Engine* e = Engine::Current();
    const EventSystem* es = e ? e->Service<EventSystem>() : nullptr;
    return es ? es->pressedCount() : 0;
}

}  // namespace engine
