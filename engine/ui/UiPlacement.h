#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class SceneObject;

/// Places new UI rectangles under a parent, in reference pixels of the canvas.
class UiPlacement {
  public:
    /// A child of `parent` of `size` whose centre sits at `anchor` (fractions of the parent's
    /// rectangle) moved by `offset`.
    static SceneObject* Placed(Engine& engine, const std::string& name, SceneObject* parent,
                               Vec2 anchor, Vec2 size, Vec2 offset);
    /// A child of `parent` covering its whole rectangle.
    static SceneObject* Stretched(Engine& engine, const std::string& name, SceneObject* parent);
};

}  // namespace engine
