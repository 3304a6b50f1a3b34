#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Engine;
}

namespace engine::detail {

/// The objects of one engine and the lifecycle rules that drive their hooks.
class World {
  public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject* Create(std::string name, SceneObject* parent);
    /// Takes an object out of its container (parent or roots) and returns ownership.
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    /// Puts an owned object under `parent` (nullptr: last root).
    void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);

    void ComponentAdded(Component& component);
    void ComponentReleased(Component& component);
    /// Runs OnCreate/OnEnable/OnDisable as the component's state now asks.
    void Refresh(Component& component);
    /// After an object's switch or parent changed: new active flags, then hooks.
    void PropagateActive(SceneObject& object);

    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void RunDeferredDestroys();

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    void RunStarts();
    void RunUpdates();
    void Compact();

    /// Calls `fn` and logs what escapes it as "<Class> :: <hook> :: Exception --> <what>".
    template <class F>
    void Call(Component& component, const char* hook, F&& fn);

    std::vector<std::unique_ptr<SceneObject>>& roots() { return roots_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    std::size_t objectCount() const { return objectCount_; }
    void ObjectReleased() { --objectCount_; }

  private:
    void LogHookException(Component& component, const char* hook, std::exception_ptr error);
    void CollectComponents(SceneObject& object, std::vector<Ref<Component>>& out);

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::uint64_t nextId_ = 1;
    std::size_t objectCount_ = 0;
    std::vector<Component*> updates_;
    std::size_t holes_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> createQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

template <class F>
void World::Call(Component& component, const char* hook, F&& fn) {
    try {
        fn();
    } catch (...) {
        LogHookException(component, hook, std::current_exception());
    }
}

}  // namespace engine::detail
