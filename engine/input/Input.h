#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The pointer as game code reads it (the current engine's event system).
class Input {
  public:
    /// The last screen position the event system handled, pixels (origin bottom-left), z 0;
    /// (0, 0, 0) before any pointer input or without an engine.
    static Vec3 mousePosition();
    /// Number of pointers held down right now.
    static int touchCount();
};

}  // namespace engine
