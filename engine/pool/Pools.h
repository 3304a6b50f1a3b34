#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pool/PoolSettings.h"

namespace engine {

class SceneObject;

/// Named pools of copies of a template, in the current engine. Each pool keeps its copies under
/// a container object that survives scene loads; idle copies are switched off there. A copy
/// handed out stays the pool's: give it back with Return (destroying it instead is allowed; the
/// pool then forgets it). Errors (an unknown pool, a missing template, a foreign object) are
/// logged with the names involved, and the call returns null or false. Main thread only.
class Pools {
  public:
    /// Creates the pool `name` and makes its `startSize` idle copies. False (logged) when the
    /// name is taken or empty, or the settings name no template that exists.
    static bool CreatePool(const std::string& name, const PoolSettings& settings);
    /// True when a pool of exactly this name exists.
    static bool Exists(std::string_view name);
    /// An active copy from the pool (an idle one, or a new one when none is idle), moved under
    /// `parent` keeping its local values (nullptr: it stays under the pool's container). No pool
    /// of that name logs "Pools :: Take :: no pool named '<name>'" and returns nullptr. The
    /// pointer is valid until the copy is destroyed.
    static SceneObject* Take(std::string_view name, SceneObject* parent = nullptr);
    /// Gives a copy back: PrepareForPool() runs on every IPoolable component of the object, then
    /// it is switched off and moved under the pool's container (or destroyed when culled).
    /// Returning an idle copy again does nothing. False (logged) for an object of no pool.
    static bool Return(SceneObject* object);
    /// The pool the object belongs to, or an empty name.
    static std::string PoolOf(const SceneObject* object);
    /// Idle copies of the pool (0 for an unknown name).
    static int IdleCount(std::string_view name);
    /// Copies handed out and still living.
    static int TakenCount(std::string_view name);
    /// All living copies, idle and handed out.
    static int Size(std::string_view name) { return IdleCount(name) + TakenCount(name); }
    /// The names of every pool, in creation order.
    static std::vector<std::string> Names();
    /// The object the pool keeps its copies under (survives scene loads), or nullptr.
    static SceneObject* Container(std::string_view name);
};

}  // namespace engine
