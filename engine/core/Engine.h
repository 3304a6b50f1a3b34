#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineDesc.h"
#include "engine/core/FrameCache.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/detail/TimeState.h"

namespace engine {

namespace detail {
class World;
class RoutineScheduler;
}  // namespace detail

/// Points in the frame where other modules plug in their work.
enum class FramePhase {
    Input,   ///< step 2, after the platform events and the main-thread queue (event system)
    Tweens,  ///< step 6, after the routines (tweens advance)
    Render,  ///< step 7 (the backend draws)
};

/// Called after an object moved to another parent: (object, old parent, worldPositionStays).
using ParentChangedFn = std::function<void(SceneObject&, SceneObject*, bool)>;

/// What the app's switches (App::SetTargetFrameRate, App::Quit, App::OpenURL, ...) changed
/// during a run; a new engine starts with the defaults.
struct AppState {
    /// Frames per second the loop aims at; -1: the platform's default (60 here).
    int targetFrameRate = -1;
    /// Screen sleep timeout, seconds, or App::NeverSleep / App::SystemSetting (the default).
    int sleepTimeout = -2;
    /// Whether more than the first pointer is delivered.
    bool multiTouch = true;
    /// Set by App::Quit; the loop reads it after each frame.
    bool quitRequested = false;
    /// The last address given to App::OpenURL (refused ones included) and the number of calls.
    std::string lastUrl;
    int openCount = 0;
};

/// The engine: owns its description (EngineDesc), the world (the loaded scene's roots and the
/// persistent roots), the clocks, the random generator, the routines, the main-thread queue, the
/// frame, the scene and template registries and a slot of per-engine services. The newest
/// living Engine is the current one, which the free helpers below and the Time, Random, Prefs,
/// Resources, App, Trace, Scenes and Templates statics use. Main thread only (except the queue).
class Engine {
  public:
    /// An engine configured by `desc` (see EngineDesc for each field's default).
    explicit Engine(EngineDesc desc = DefaultEngineDesc());
    /// Destroys every object (Shutdown), then the services, newest first.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine, or nullptr when none lives.
    static Engine* Current();
    /// Makes this engine the current one.
    void MakeCurrent();

    /// Runs one frame of `dt` unscaled seconds (negative or NaN taken as 0):
    /// 1 clocks, then the frame cache cleared; 2 platform events, main-thread queue, Input hooks; 3
    /// OnStart; 4 OnUpdate; 5 routines whose wait ended; 6 Tween hooks; 7 Render hooks; 8
    /// end-of-frame routines; 9 deferred destroys, then a pending scene load. A nested call is
    /// refused (logged).
    void Tick(float dt);
    /// True while Tick runs.
    bool InFrame() const { return inFrame_; }

    // ---- world ----

    /// Creates an empty active object under `parent` (nullptr: a new root, last in order).
    /// Owned by the parent or the engine; see SceneObject for pointer validity.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Destroys the object and its subtree at the end of the frame (step 9).
    void Destroy(SceneObject* object);
    /// Removes one component at the end of the frame.
    void Destroy(Component* component);
    /// Destroys at once: OnDisable (top down), routines stopped, OnDestroy (children first),
    /// memory released. Not for an object whose routine or hook is running right now.
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    /// Marks the object's root to survive scene loads.
    void MarkPersistent(SceneObject* object);
    /// The roots in scene order (a copy).
    std::vector<SceneObject*> Roots() const;
    /// Visits every object depth first in scene order (roots in order, children in draw order)
    /// until `visit` returns false; inactive subtrees skipped unless `includeInactive`.
    void ForEachObject(const std::function<bool(SceneObject&)>& visit,
                       bool includeInactive = false) const;
    /// First active object with this name, or at this '/'-separated path from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    /// First active object with this tag, or nullptr.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// Every active object with this tag.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    /// Number of living objects.
    std::size_t ObjectCount() const;

    /// While one lives, OnCreate/OnEnable of new components wait; they run, in the order the
    /// components were added, when the outermost scope ends. Scene and template builders run
    /// inside one, so a builder can set a component's fields (or switch it off) before its
    /// creation handler runs.
    class BuildScope {
      public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& engine_;
    };

    // ---- platform events ----

    /// Queues "app paused" (true) or "resumed" (false), delivered in step 2 of the next frame
    /// to every active enabled component (OnPause). Thread-safe.
    void PostPause(bool paused);
    /// Queues a focus change (OnFocus). Thread-safe.
    void PostFocus(bool focused);
    /// Queues "app quitting" (OnQuit). Thread-safe.
    void PostQuit();
    /// The main-thread queue drained in step 2.
    MainThreadQueue& mainThread() { return queue_; }

    // ---- module hooks ----

    /// Runs `hook` at `phase` every frame; returns an id for RemovePhaseHook. Hooks of a phase
    /// run in the order added; an exception is logged and the frame goes on.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);
    /// Calls `listener` after any SetParent (the UI layout uses it); returns an id.
    int AddParentChangedListener(ParentChangedFn listener);
    void RemoveParentChangedListener(int id);

    /// Starts a routine that belongs to no component (it ends when stopped or at Shutdown).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    /// Routines running in this engine, of every owner.
    std::size_t RoutineCount() const;
    /// Unscaled seconds until some routine's wait may end: 0 when one waits for the next frame,
    /// a condition or the end of a frame; infinity when none waits.
    double SecondsUntilNextRoutineWake() const;

    // ---- when the next frame is needed (the idle wait of a window) ----

    /// Adds a deadline source: `secondsUntilDue` returns the unscaled seconds until its owner
    /// needs a frame (0: the next one; infinity: nothing due). Returns an id for
    /// RemoveWakeSource. The tweens and the reminders' timers are such sources.
    int AddWakeSource(std::function<double()> secondsUntilDue);
    void RemoveWakeSource(int id);
    /// Asks for a frame within `seconds` (unscaled; 0: the next frame), for work that moves
    /// with the clock outside routines and tweens (an OnUpdate that animates by time). Asked
    /// again each frame while it lasts: a request ends when the next frame starts.
    void RequestFrameWithin(double seconds);
    /// Unscaled seconds until this engine needs its next frame: 0 while work posted to the
    /// main-thread queue or platform events wait; else the earliest of the routines' wake, the
    /// wake sources and a frame request; infinity when nothing is due (a still scene, which
    /// waits for input or a post). The window's idle wait sleeps this long.
    double SecondsUntilNextWake() const;

    // ---- services ----

    /// The service of class T hung on this engine, or nullptr.
    template <class T>
    T* Service() const;
    /// Hangs `service` on this engine (replacing and destroying an earlier T); returns it.
    template <class T>
    T& SetService(std::unique_ptr<T> service);
    /// The service of class T, default-constructed on first use.
    template <class T>
    T& GetOrAddService();
    /// Destroys the service of class T, if any.
    template <class T>
    void RemoveService();

    // ---- the frame's cached answers ----

    /// Answers found once and asked again within the frame (the main camera, the points per
    /// reference pixel); cleared in step 1 of every frame and by whatever changes an answer.
    FrameCache& frameCache() { return frameCache_; }
    const FrameCache& frameCache() const { return frameCache_; }

    // ---- time ----

    /// The clocks (read through engine::Time).
    detail::TimeState& time() { return time_; }
    const detail::TimeState& time() const { return time_; }
    /// Installs a wall-time source for Time::realtimeSinceStartup (seconds since start).
    void SetRealtimeSource(std::function<double()> source) { time_.realtime = std::move(source); }

    // ---- description and per-run state ----

    /// The description the engine was made with, read-only: what a run is configured with is
    /// fixed when the engine is made (make a new engine for another description). Its `prefs`
    /// field is empty: the store moved to the engine (prefs()).
    const EngineDesc& desc() const { return desc_; }
    /// The preferences store behind engine::Prefs: the description's, or a fresh in-memory one.
    /// Always present; valid until ReplacePrefs or the engine's end.
    PrefsBackend& prefs() const { return *prefs_; }
    /// Puts `store` in place of the preferences store (null: a fresh in-memory one), for the app
    /// that opens its store once the engine and its trace exist, before the first frame; the
    /// old store is destroyed. Objects that saved into the old store do not move to the new one.
    void ReplacePrefs(std::unique_ptr<PrefsBackend> store);
    /// The generator behind engine::Random, seeded with desc().randomSeed.
    RandomState& random() { return random_; }
    /// What App's switches changed during this run.
    AppState& app() { return app_; }

    // ---- shut down ----

    /// Destroys every object, persistent ones included (as DestroyImmediate, roots in order),
    /// and stops every routine. The engine can be used again afterwards.
    void Shutdown();

  private:
    friend class SceneObject;
    friend class Component;
    friend class Scenes;
    friend class Templates;
    friend class detail::World;
    friend class detail::RoutineScheduler;

    struct PlatformEvent {
        enum Kind { Pause, Focus, Quit } kind;
        bool value;
    };
    struct PhaseHook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct ServiceHolder {
        std::shared_ptr<void> object;  // typed deleter
    };

    void DeliverPlatformEvents();
    void RunPhase(FramePhase phase);
    void NotifyParentChanged(SceneObject& object, SceneObject* oldParent, bool stays);
    void EndOfFrameWork();

    std::unique_ptr<PrefsBackend> prefs_;  // first member: outlives everything that saves into it
    EngineDesc desc_;
    RandomState random_;
    AppState app_;
    std::unique_ptr<detail::RoutineScheduler> scheduler_;  // outlives the world's objects
    std::unique_ptr<detail::World> world_;
    detail::TimeState time_;
    MainThreadQueue queue_;
    FrameCache frameCache_;
    mutable std::mutex eventsMutex_;
    std::vector<PlatformEvent> events_;
    struct WakeSource {
        int id;
        std::function<double()> secondsUntilDue;
    };
    std::vector<PhaseHook> phaseHooks_;
    std::vector<WakeSource> wakeSources_;
    // Unscaled time by which a frame was asked for (RequestFrameWithin); infinity: none.
    double frameRequestedBy_ = std::numeric_limits<double>::infinity();
    std::map<int, ParentChangedFn> parentListeners_;
    int nextHookId_ = 1;
    std::vector<std::pair<std::type_index, ServiceHolder>> services_;
    // scenes
    std::map<std::string, std::function<void()>, std::less<>> sceneBuilders_;
    std::string activeScene_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    std::map<int, std::function<void(const std::string&)>> sceneLoadedListeners_;
    // templates
    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> templates_;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

// ---- helpers on the current engine (log an error and do nothing without one) ----

/// Destroys the object at the end of the frame.
void Destroy(SceneObject* object);
/// Removes the component at the end of the frame.
void Destroy(Component* component);
/// Destroys the object at once.
void DestroyImmediate(SceneObject* object);
/// Removes the component at once.
void DestroyImmediate(Component* component);
/// Creates an object in the current engine (nullptr without one).
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
/// Marks the object's root to survive scene loads.
void MarkPersistent(SceneObject* object);
/// First active object with this name or path.
SceneObject* Find(std::string_view nameOrPath);
/// First active object with this tag.
SceneObject* FindWithTag(std::string_view tag);
/// Every active object with this tag.
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

/// First component of class T (switched on or off) on an active object, in scene order;
/// with `includeInactive`, inactive objects count too. nullptr when none.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
/// Every such component, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

template <class T>
T* Engine::Service() const {
    for (const auto& [type, holder] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(holder.object.get());
    return nullptr;
}

template <class T>
T& Engine::SetService(std::unique_ptr<T> service) {
    RemoveService<T>();
    T* raw = service.get();
    services_.emplace_back(std::type_index(typeid(T)),
                           ServiceHolder{std::shared_ptr<void>(std::move(service))});
    return *raw;
}

template <class T>
T& Engine::GetOrAddService() {
    if (T* existing = Service<T>()) return *existing;
    return SetService<T>(std::make_unique<T>());
}

template <class T>
void Engine::RemoveService() {
    for (auto it = services_.begin(); it != services_.end(); ++it) {
        if (it->first == std::type_index(typeid(T))) {
            auto doomed = std::move(it->second.object);
            services_.erase(it);
            return;  // `doomed` released here, after the slot is gone
        }
    }
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    T* found = nullptr;
    engine->ForEachObject(
        [&](SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    engine->ForEachObject(
        [&](SceneObject& object) {
            for (T* t : object.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

}  // namespace engine
