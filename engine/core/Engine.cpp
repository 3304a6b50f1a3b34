/*
 * Drives a scene of objects frame by frame and tears it down again, leaving object storage to the
 * world and coroutines to the scheduler. Other threads post platform events under a mutex; Tick
 * swaps them out and delivers them before the updates run. Destroy requests and scene loads
 * gathered during a frame wait for its last step, so earlier steps don't lose objects to them
 * midway. Between frames, SecondsUntilNextWake combines the pending work into one sleep time. The
 * free helpers at the end forward to one process-wide current engine, which the constructor,
 * MakeCurrent and each accepted Tick set.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"
#include "engine/prefs/MemoryPrefs.h"

namespace engine {
namespace {

// Living engines, oldest first, and the current one.
std::vector<Engine*>& LiveEngines() {
    // Function-local, so the list is built on first use, even by an engine constructed during
    // static initialisation.
    static std::vector<Engine*> engines;
    return engines;
}
Engine* current = nullptr;

// Rounds of Shutdown before giving up on hooks that keep creating objects.
constexpr int kShutdownRounds = 16;

}  // namespace

// The initialisers follow the member order in the header: the store is taken out of `desc` before
// the rest moves into desc_, and the seed is then read from desc_, because `desc` has been moved
// from.
Engine::Engine(EngineDesc desc)
    : prefs_(desc.prefs ? std::move(desc.prefs) : std::make_unique<MemoryPrefs>()),
      desc_(std::move(desc)),
      random_(desc_.randomSeed),
      scheduler_(std::make_unique<detail::RoutineScheduler>(*this)),
      world_(std::make_unique<detail::World>(*this)) {
    // Registered only once the members exist; while they are being built, Current() still returns
    // the earlier engine or nullptr.
    LiveEngines().push_back(this);
    current = this;
}

// References obtained from prefs() die here. The null case gets a fresh in-memory store, which
// keeps prefs_ non-null for prefs() to dereference.
void Engine::ReplacePrefs(std::unique_ptr<PrefsBackend> store) {
    prefs_ = store ? std::move(store) : std::make_unique<MemoryPrefs>();
}

Engine::~Engine() {
    Shutdown();
    while (!services_.empty()) {
        // The holder leaves the list before its service is destroyed, so a destructor that looks
        // up services finds a consistent list without itself. A service added meanwhile is picked
        // up by the loop condition.
        auto doomed = std::move(services_.back().second.object);
        services_.pop_back();
        doomed.reset();
    }
    Shutdown();  // objects a service made while going away
    // Reset by hand rather than left to member destruction: time_, queue_ and the other members
    // declared after world_ would otherwise be gone before it. The scheduler goes second because
    // it must outlive the objects.
    world_.reset();
    scheduler_.reset();
    auto& engines = LiveEngines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
    // Falls back to the most recently constructed survivor, not to whichever engine was current
    // before. If another engine is current, it stays so.
    if (current == this) current = engines.empty() ? nullptr : engines.back();
}

Engine* Engine::Current() {
    return current;
}

void Engine::MakeCurrent() {
    current = this;
}

// The order of the steps is a contract with hooks and components; moving one changes what the
// others see in the same frame.
void Engine::Tick(float dt) {
    if (inFrame_) {
        Log::Error("Engine :: Tick :: a frame is already running; the nested call is ignored");
        return;
    }
    // With several engines alive, the static helpers called from hooks must reach the engine being
    // ticked.
    MakeCurrent();
    inFrame_ = true;
    // 1. clocks
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // Only the scaled clocks follow timeScale: with dt 0.02 and timeScale 0.5, deltaTime is 0.01
    // and time grows by 0.01, while unscaledTime grows by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += static_cast<double>(dt) * time_.timeScale;
    frameRequestedBy_ = std::numeric_limits<double>::infinity();  // this is the frame asked for
    frameCache_.Clear();  // no cached answer outlives the frame it was found in
    // 2. platform events, work from other threads, input
    DeliverPlatformEvents();
    queue_.Drain();
    RunPhase(FramePhase::Input);
    // 3. starts, 4. updates, 5. routines
    world_->RunStarts();
    world_->RunUpdates();
    scheduler_->RunDue();
    // 6. tweens, 7. render
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Render);
    // 8. end-of-frame routines
    scheduler_->RunEndOfFrame();
    // 9. deferred destroys, then a pending scene load
    EndOfFrameWork();
    inFrame_ = false;
}

void Engine::EndOfFrameWork() {
    world_->RunDeferredDestroys();
    if (sceneLoadPending_) {
        // Flag and name are cleared before loading, so a load requested while this one runs stays
        // pending for the next frame instead of being wiped.
        sceneLoadPending_ = false;
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        Scenes::LoadNow(name);
    }
    world_->Compact();
    scheduler_->Compact();
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    return world_->Create(std::move(name), parent);
}

void Engine::Destroy(SceneObject* object) {
    if (object) world_->QueueDestroy(*object);
}

void Engine::Destroy(Component* component) {
    if (component) world_->QueueDestroy(*component);
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (object) world_->DestroyObjectNow(*object);
}

void Engine::DestroyImmediate(Component* component) {
    if (component) world_->DestroyComponentNow(*component);
}

void Engine::MarkPersistent(SceneObject* object) {
    if (object) object->root()->persistent_ = true;
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : world_->roots()) out.push_back(r.get());
    return out;
}

// Both loops go by index and reread the size, so objects appended during the walk are visited too.
// `visit` must not destroy its object at once, because the walk reads that object's children next.
void Engine::ForEachObject(const std::function<bool(SceneObject&)>& visit,
                           bool includeInactive) const {
    // Objects in the middle of being destroyed are skipped; those queued for the end of the
    // frame still count.
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // Returning true here prunes this subtree but lets the walk go on; false stops it
        // altogether.
        if (o.destroying_) return true;
        if (!includeInactive && !o.activeInHierarchy_) return true;
        if (!visit(o)) return false;
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    auto& roots = world_->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (!walk(*roots[i])) return;
}

// A name containing '/' is always taken as a path, so such an object can't be found by its plain
// name.
SceneObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        SceneObject* found = nullptr;
        ForEachObject([&](SceneObject& o) {
            if (o.name() == nameOrPath) found = &o;
            return found == nullptr;
        });
        return found;
    }
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/A/B/C" the leading slash is dropped, `first` is "A" and `rest` is "B/C". For "/A"
    // there is no further slash, `rest` is empty and the root itself is the answer.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    // Several roots may share a name; when the path fails or ends at an inactive object under one,
    // the next is tried.
    for (SceneObject* root : Roots()) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        SceneObject* found = rest.empty() ? root : root->FindChild(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

std::size_t Engine::ObjectCount() const {
    return world_->objectCount();
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    engine_.world_->BeginBuild();
}

Engine::BuildScope::~BuildScope() {
    engine_.world_->EndBuild();
}

void Engine::PostPause(bool paused) {
    {
        std::lock_guard lock(eventsMutex_);
        events_.push_back({PlatformEvent::Pause, paused});
    }
    // Wake comes after the event is stored, so a woken loop finds it, and outside the lock, so
    // that loop needn't wait for this thread to release the mutex.
    queue_.Wake();
}

void Engine::PostFocus(bool focused) {
    {
        std::lock_guard lock(eventsMutex_);
        events_.push_back({PlatformEvent::Focus, focused});
    }
    queue_.Wake();
}

void Engine::PostQuit() {
    {
        std::lock_guard lock(eventsMutex_);
        events_.push_back({PlatformEvent::Quit, true});
    }
    queue_.Wake();
}

void Engine::DeliverPlatformEvents() {
    std::vector<PlatformEvent> events;
    {
        std::lock_guard lock(eventsMutex_);
        // Swapping keeps the lock short and lets hooks post events themselves: the mutex isn't
        // recursive, so posting under it would deadlock. Events posted from a hook arrive next
        // frame.
        events.swap(events_);
    }
    for (const PlatformEvent& event : events) {
        // Targets are gathered before any hook runs, as weak references, because a hook may
        // destroy or disable components further down the list. They are gathered anew per event,
        // so a component that became active during the first event can still receive the second.
        std::vector<Ref<Component>> targets;
        ForEachObject([&](SceneObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component* c = o.GetComponentAt(i);
                if (c->isActiveAndEnabled()) targets.emplace_back(c);
            }
            return true;
        });
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            switch (event.kind) {
                case PlatformEvent::Pause:
                    world_->Call(*c, "OnPause", [&] { c->OnPause(event.value); });
                    break;
                case PlatformEvent::Focus:
                    world_->Call(*c, "OnFocus", [&] { c->OnFocus(event.value); });
                    break;
                case PlatformEvent::Quit:
                    world_->Call(*c, "OnQuit", [&] { c->OnQuit(); });
                    break;
            }
        }
    }
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    // Phase hooks, parent listeners and wake sources share this counter, so an id is unique among
    // them but only means something to its own Remove method.
    int id = nextHookId_++;
    phaseHooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& hook : phaseHooks_)
        if (hook.id == id) hook.fn = nullptr;  // erased after the phase if it is running
    // During a frame the emptied slot stays, since erasing would shift the indices RunPhase is
    // using; the sweep at the end of RunPhase drops it.
    if (!inFrame_)
        phaseHooks_.erase(std::remove_if(phaseHooks_.begin(), phaseHooks_.end(),
                                         [](const PhaseHook& h) { return !h.fn; }),
                          phaseHooks_.end());
}

void Engine::RunPhase(FramePhase phase) {
    // Fixed at the start: hooks added by a running hook wait until this phase next runs. Such an
    // addition may also reallocate the vector, hence the indices and the copied function.
    const std::size_t count = phaseHooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (phaseHooks_[i].phase != phase || !phaseHooks_[i].fn) continue;
        auto fn = phaseHooks_[i].fn;  // a copy: the hook may remove itself
        try {
            fn();
        } catch (...) {
            Log::Exception("Engine", "phase hook", Log::Describe(std::current_exception()));
        }
    }
    // Sweeps emptied hooks of every phase, not just the one that ran.
    phaseHooks_.erase(std::remove_if(phaseHooks_.begin(), phaseHooks_.end(),
                                     [](const PhaseHook& h) { return !h.fn; }),
                      phaseHooks_.end());
}

int Engine::AddParentChangedListener(ParentChangedFn listener) {
    int id = nextHookId_++;
    parentListeners_.emplace(id, std::move(listener));
    return id;
}

void Engine::RemoveParentChangedListener(int id) {
    parentListeners_.erase(id);
}

void Engine::NotifyParentChanged(SceneObject& object, SceneObject* oldParent, bool stays) {
    if (parentListeners_.empty()) return;
    // Iterates over a copy so that listeners may add or remove listeners. One removed during the
    // round is still called this time. Calls go in order of registration, as ids ascend.
    auto listeners = parentListeners_;
    for (auto& [id, fn] : listeners) fn(object, oldParent, stays);
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    // The null owner marks a routine that belongs to no component.
    return scheduler_->Start(nullptr, std::move(routine));
}

void Engine::StopRoutine(RoutineHandle handle) {
    scheduler_->Stop(nullptr, handle);
}

std::size_t Engine::RoutineCount() const {
    return scheduler_->live();
}

double Engine::SecondsUntilNextRoutineWake() const {
    return scheduler_->SecondsUntilNextWake();
}

int Engine::AddWakeSource(std::function<double()> secondsUntilDue) {
    const int id = nextHookId_++;
    wakeSources_.push_back({id, std::move(secondsUntilDue)});
    return id;
}

void Engine::RemoveWakeSource(int id) {
    std::erase_if(wakeSources_, [id](const WakeSource& w) { return w.id == id; });
}

// Stored as a point on the unscaled clock, and the earliest request wins: at time 10, requests for
// 0.5 and 0.2 leave 10.2.
void Engine::RequestFrameWithin(double seconds) {
    if (!(seconds >= 0.0)) seconds = 0.0;  // NaN and negatives: the next frame
    frameRequestedBy_ = std::min(frameRequestedBy_, time_.unscaledTime + seconds);
}

double Engine::SecondsUntilNextWake() const {
    if (queue_.Pending() > 0) return 0.0;
    {
        std::lock_guard lock(eventsMutex_);
        if (!events_.empty()) return 0.0;
    }
    // The clock moves in Tick, so this is the time left as of the last frame's start. With no
    // request it stays infinite.
    double next = std::max(0.0, frameRequestedBy_ - time_.unscaledTime);
    next = std::min(next, scheduler_->SecondsUntilNextWake());
    // Polled after the events lock is released. A source must not add or remove wake sources from
    // its callback, as that would invalidate this loop.
    for (const WakeSource& source : wakeSources_) {
        if (next <= 0.0) break;
        // Overdue sources count as 0, and so does NaN, because the comparison inside std::max then
        // keeps its first argument.
        if (source.secondsUntilDue) next = std::min(next, std::max(0.0, source.secondsUntilDue()));
    }
    return next;
}

void Engine::Shutdown() {
    // Hooks may create new roots while others are destroyed; those aren't in this round's snapshot
    // and fall to the next round.
    for (int round = 0; round < kShutdownRounds && !world_->roots().empty(); ++round) {
        for (SceneObject* root : Roots()) {
            // Destroying one root can take a later one in the snapshot with it, so each is checked
            // before use.
            Ref<SceneObject> alive(root);
            if (alive) world_->DestroyObjectNow(*root);
        }
    }
    // Comes after the objects, to end the routines without an owner and those started by hooks
    // during the teardown.
    scheduler_->StopEverything();
    world_->Compact();
}

// ---- helpers on the current engine ----

namespace {
// `what` is the helper's name for the log line. Callers must handle nullptr.
Engine* RequireEngine(const char* what) {
    Engine* engine = Engine::Current();
    if (!engine) Log::Error(std::string("Engine :: ") + what + " :: no engine is running");
    return engine;
}
}  // namespace

// The object goes to the current engine's world, whichever engine created it; with several alive,
// make the owner current first.
void Destroy(SceneObject* object) {
    if (Engine* e = RequireEngine("Destroy")) e->Destroy(object);
}
void Destroy(Component* component) {
    if (Engine* e = RequireEngine("Destroy")) e->Destroy(component);
}
void DestroyImmediate(SceneObject* object) {
    if (Engine* e = RequireEngine("DestroyImmediate")) e->DestroyImmediate(object);
}
void DestroyImmediate(Component* component) {
    if (Engine* e = RequireEngine("DestroyImmediate")) e->DestroyImmediate(component);
}
SceneObject* CreateObject(std::string name, SceneObject* parent) {
    Engine* e = RequireEngine("CreateObject");
    return e ? e->CreateObject(std::move(name), parent) : nullptr;
}
void MarkPersistent(SceneObject* object) {
    if (Engine* e = RequireEngine("MarkPersistent")) e->MarkPersistent(object);
}
SceneObject* Find(std::string_view nameOrPath) {
    Engine* e = RequireEngine("Find");
    return e ? e->Find(nameOrPath) : nullptr;
}
SceneObject* FindWithTag(std::string_view tag) {
    Engine* e = RequireEngine("FindWithTag");
    return e ? e->FindWithTag(tag) : nullptr;
}
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
    Engine* e = RequireEngine("FindObjectsWithTag");
    return e ? e->FindObjectsWithTag(tag) : std::vector<SceneObject*>{};
}

}  // namespace engine
