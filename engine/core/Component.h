#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/detail/Lifetime.h"

namespace engine {

class Engine;
class SceneObject;
namespace detail {
class RoutineTask;
class RoutineScheduler;
class World;
}  // namespace detail

/// Base of every behaviour placed on a scene object. Add one with
/// `SceneObject::AddComponent<T>(args...)`; the object owns it. The engine calls the hooks
/// below as engine/core/README.md describes; an exception escaping a hook is logged with the
/// class name and the frame goes on. Main thread only.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component sits on; valid for the component's whole life (also inside
    /// its constructor when added through AddComponent).
    SceneObject* gameObject() const { return object_; }
    /// Same as gameObject().
    SceneObject* sceneObject() const { return object_; }
    /// The engine this component lives in.
    Engine* engine() const { return engine_; }

    /// Switches the component on or off. Off: no OnStart/OnUpdate/platform events; its routines
    /// go on. Switching on an object whose OnStart has not run lets it start next frame.
    void SetEnabled(bool enabled);
    /// The switch as last set (true by default).
    bool enabled() const { return enabled_; }
    /// True between OnEnable and OnDisable: switched on, object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    /// Starts a routine owned by this component and runs it at once up to its first wait.
    /// It ends when it returns, when stopped, or when this component is destroyed or its object
    /// made inactive (switching only the component off does not stop it). On an inactive object
    /// nothing starts: an error is logged and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component; nothing for an empty or finished handle. A routine
    /// that stops itself runs on to its next wait, then ends.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component.
    void StopAllRoutines();
    /// Number of routines of this component still running.
    std::size_t RoutineCount() const { return routines_.size(); }

    /// The class name for log lines: by default the demangled type name without namespaces.
    virtual std::string ClassName() const;

    /// Shortcuts to the object's lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;

    /// Weak-reference support (Ref<T>).
    const detail::Lifetime& lifetime() const { return lifetime_; }

  protected:
    /// Creation handler: once, when added to an active object, or when its object first becomes
    /// active (after a builder has finished, for objects made by a scene or template builder).
    virtual void OnCreate() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, in the start step of the first frame in which it is active and enabled.
    virtual void OnStart() {}
    /// Every frame while active and enabled, after OnStart.
    virtual void OnUpdate() {}
    /// The app was paused (true) or resumed (false).
    virtual void OnPause(bool paused) { (void)paused; }
    /// The app is quitting.
    virtual void OnQuit() {}
    /// The app window gained (true) or lost (false) the focus.
    virtual void OnFocus(bool focused) { (void)focused; }
    /// Each time it stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, when destroyed, if OnCreate had run.
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    friend class SceneObject;
    friend class detail::World;
    friend class detail::RoutineTask;
    friend class detail::RoutineScheduler;

    detail::Lifetime lifetime_;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    bool enabled_ = true;
    bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
    bool created_ = false;       // OnCreate ran
    bool createQueued_ = false;  // waiting for the end of a build
    bool started_ = false;       // OnStart ran
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::vector<detail::RoutineTask*> routines_;
};

}  // namespace engine
