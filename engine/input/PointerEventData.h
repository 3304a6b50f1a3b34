#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

/// The pointer id of the mouse (left button). Touches use ids from 0 up.
inline constexpr int kMousePointerId = -1;

/// What the event system knows about one pointer while it delivers an event. Handlers get it by
/// reference; it is valid during the call only (copy what must be kept). Object fields read as
/// none once their object is destroyed.
struct PointerEventData {
    int pointerId = 0;              ///< which pointer (kMousePointerId for the mouse)
    Vec2 position{};                ///< current screen position, pixels, origin bottom-left
    Vec2 delta{};                   ///< movement since the previous event of this pointer, pixels
    Vec2 pressPosition{};           ///< screen position where the press began
    bool dragging = false;          ///< true between begin-drag and end-drag
    bool eligibleForClick = false;  ///< true while a release on the press object would click

    Ref<SceneObject> pointerEnter;     ///< topmost raycast target under the pointer
    Ref<SceneObject> pointerPress;     ///< object that took the press (handler of down or click)
    Ref<SceneObject> rawPointerPress;  ///< raycast target hit at the press
    Ref<SceneObject> pointerDrag;      ///< object receiving the drag (its drag handler object)
    Ref<SceneObject> pointerCurrentRaycast;  ///< raycast target under the pointer right now
};

}  // namespace engine
