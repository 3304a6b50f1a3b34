/*
 * Owns one engine's object tree and decides when each component hook runs. ComponentAdded gives a
 * component its update slot, then either queues it until the build ends or passes it to Refresh,
 * which runs OnCreate and then OnEnable or OnDisable; RunStarts and RunUpdates follow with OnStart
 * and OnUpdate. Destruction, immediate or queued, runs OnDisable, then OnDestroy, then frees.
 * Hooks may change the world while it is being walked, so the queues hold Refs, batches are moved
 * out before they are walked, and state flags are set before the hook they guard.
 */
#include "engine/core/detail/World.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine::detail {
namespace {

// Rounds of deferred work per frame before the rest waits for the next frame; guards against
// hooks that keep queueing more of the same.
constexpr int kMaxRounds = 64;

void CollectObjects(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.children()) CollectObjects(*child, out);
}

}  // namespace

World::~World() {
    // Objects left at this point get no hooks; release them while the world is still whole.
    while (!roots_.empty()) {
        // Popping before the reset means roots_ no longer lists the object when its destructor
        // runs.
        auto last = std::move(roots_.back());
        roots_.pop_back();
        last.reset();
    }
}

SceneObject* World::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(engine_, std::move(name), nextId_++));
    SceneObject* raw = object.get();
    ++objectCount_;
    // A parent from another engine is logged and dropped, so the caller still gets an object,
    // placed as a root.
    if (parent && parent->engine_ != &engine_) {
        Log::Error("Engine :: CreateObject :: parent belongs to another engine", raw->name());
        parent = nullptr;
    }
    Adopt(std::move(object), parent);
    // The parent's flag already covers all its ancestors, so looking one level up is enough.
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
    return raw;
}

std::vector<std::unique_ptr<SceneObject>>& World::SiblingsOf(SceneObject& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

// Ownership passes to the caller; null means the object was not in its container. The active flags
// stay as they were until PropagateActive recomputes them.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
}

// The slot index is kept in the component so that ComponentReleased can find it without a search.
void World::ComponentAdded(Component& component) {
    component.updateSlot_ = updates_.size();
    updates_.push_back(&component);
    if (component.object_->destroying_) return;
    // During a build the hooks wait, so OnCreate runs only after the outermost EndBuild.
    if (buildDepth_ > 0) {
        component.createQueued_ = true;
        createQueue_.emplace_back(&component);
        return;
    }
    Refresh(component);
}

// The slot is nulled, not erased, because RunUpdates may be walking the list by index and other
// components store their own slots. The index then becomes the largest size_t, which makes a
// second call fail the range check.
void World::ComponentReleased(Component& component) {
    if (component.updateSlot_ < updates_.size() && updates_[component.updateSlot_] == &component) {
        updates_[component.updateSlot_] = nullptr;
        ++holes_;
    }
    component.updateSlot_ = static_cast<std::size_t>(-1);
}

void World::Refresh(Component& c) {
    if (c.destroying_ || !c.object_) return;
    // Hooks may destroy the component, so this handle must be checked before c is touched after a
    // call.
    Ref<Component> alive(&c);
    if (!c.created_) {
        // On an inactive object OnCreate is put off until PropagateActive calls Refresh again; a
        // component already queued is left to EndBuild.
        if (!c.object_->activeInHierarchy_ || c.createQueued_) return;
        if (buildDepth_ > 0) {
            c.createQueued_ = true;
            createQueue_.push_back(alive);
            return;
        }
        // Set before the hook, so a nested Refresh from inside OnCreate does not run it twice.
        c.created_ = true;
        Call(c, "OnCreate", [&] { c.OnCreate(); });
        if (!alive || c.destroying_) return;
    }
    // Read after OnCreate, which may itself have changed the switches.
    bool want = c.enabled_ && c.object_->activeInHierarchy_;
    if (want && !c.enabledState_) {
        c.enabledState_ = true;
        // Queued before OnEnable, since the component may be gone after that hook. The two flags
        // keep OnStart to one run and one queue entry, even if the component is switched off and
        // on before RunStarts.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(alive);
        }
        Call(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enabledState_) {
        c.enabledState_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::CollectComponents(SceneObject& object, std::vector<Ref<Component>>& out) {
    for (auto& c : object.components_) out.emplace_back(c.get());
    for (auto& child : object.children_) CollectComponents(*child, out);
}

void World::PropagateActive(SceneObject& object) {
    // First every flag of the subtree, so hooks see a consistent tree; then the hooks.
    std::function<void(SceneObject&)> update = [&](SceneObject& o) {
        o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        for (auto& child : o.children_) update(*child);
    };
    update(object);
    // The hooks work from a snapshot of handles, so a hook that adds or destroys components cannot
    // break the loop; destroyed ones come back null.
    std::vector<Ref<Component>> components;
    CollectComponents(object, components);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        // Deactivating the object ends the component's routines before OnDisable; a component that
        // is merely disabled on an active object keeps them here.
        if (!c->object_->activeInHierarchy_ && !c->routines_.empty())
            engine_.scheduler_->StopAll(*c);
        Refresh(*c);
    }
}

void World::DestroyObjectNow(SceneObject& object) {
    if (object.destroying_) return;
    Ref<SceneObject> self(&object);
    std::vector<SceneObject*> objects;
    CollectObjects(object, objects);
    std::vector<Ref<Component>> components;
    for (SceneObject* o : objects) {
        // The whole subtree is marked before any hook runs, so Refresh and nested destroy calls
        // from those hooks return at once for its members.
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            components.emplace_back(c.get());
        }
    }
    // Switch off top down: routines end, OnDisable for those that were on.
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        engine_.scheduler_->StopAll(*c);
        if (c->enabledState_) {
            c->enabledState_ = false;
            Call(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    // OnDestroy children first (post-order), components of an object in order.
    std::vector<Ref<Component>> order;
    // With a root A and children B and C, the order is B, C, A.
    std::function<void(SceneObject&)> postOrder = [&](SceneObject& o) {
        for (auto& child : o.children_) postOrder(*child);
        for (auto& c : o.components_) order.emplace_back(c.get());
    };
    // Gathered anew, because the OnDisable hooks may have changed the tree since the first list.
    postOrder(object);
    for (auto& ref : order) {
        Component* c = ref.get();
        // A component that never had OnCreate gets no OnDestroy, and destroyed_ keeps the hook to
        // a single run.
        if (!c || !c->created_ || c->destroyed_) continue;
        c->destroyed_ = true;
        Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (!self) return;  // a hook already released it with an ancestor
    std::unique_ptr<SceneObject> owned = Detach(object);
    owned.reset();
}

// Same hook order as for a whole object: routines stop, then OnDisable, then OnDestroy, then
// release. The handle is tested after each hook because either one may free the component.
void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    Ref<Component> alive(&c);
    engine_.scheduler_->StopAll(c);
    if (c.enabledState_) {
        c.enabledState_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (alive && c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (!alive) return;
    SceneObject* object = c.object_;
    if (object->destroying_) return;  // the object's own destruction frees it
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Taken out of the list before it is freed, so the destructor does not run while the list is
    // being edited.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

// The flag keeps an object from being queued twice. Until RunDeferredDestroys it stays alive and
// still receives hooks.
void World::QueueDestroy(SceneObject& object) {
    if (object.destroyQueued_ || object.destroying_) return;
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyQueued_ || component.destroying_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::RunDeferredDestroys() {
    for (int round = 0; round < kMaxRounds; ++round) {
        if (destroyObjects_.empty() && destroyComponents_.empty()) return;
        // Both queues are emptied before any hook runs, so destroys queued by hooks land in the
        // next round. What is left after the last round stays queued for the next call.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) DestroyObjectNow(*o);
    }
}

void World::EndBuild() {
    // Only the outermost EndBuild goes on; an unmatched call returns without taking the depth
    // below zero.
    if (buildDepth_ <= 0 || --buildDepth_ > 0) return;
    for (int round = 0; round < kMaxRounds && !createQueue_.empty(); ++round) {
        auto batch = std::move(createQueue_);
        createQueue_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Must be cleared first, because Refresh skips an uncreated component that is still
            // marked as queued.
            c->createQueued_ = false;
            Refresh(*c);
        }
    }
}

void World::RunStarts() {
    for (int round = 0; round < kMaxRounds && !startQueue_.empty(); ++round) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // A component disabled before its start drops out here, and clearing the flag lets
            // Refresh queue it again at the next enable.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            Call(*c, "OnStart", [&] { c->OnStart(); });
        }
    }
}

void World::RunUpdates() {
    // The count is fixed up front, so components added by an OnUpdate wait for the next call.
    // Indexing stays valid even if such an addition reallocates the list.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && c->enabledState_) Call(*c, "OnUpdate", [&] { c->OnUpdate(); });
    }
}

void World::Compact() {
    // Runs only with at least 64 holes that make up a quarter of the list or more: 64 holes in 256
    // slots compact, 64 in 257 do not. Update order is kept, but slots move, so this must not run
    // inside the RunUpdates loop.
    if (holes_ < 64 || holes_ * 4 < updates_.size()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (!c) continue;
        c->updateSlot_ = out;
        updates_[out++] = c;
    }
    updates_.resize(out);
    holes_ = 0;
}

void World::LogHookException(Component& component, const char* hook, std::exception_ptr error) {
    std::string context = component.object_ ? component.object_->name() : std::string();
    Log::Exception(component.ClassName(), hook, Log::Describe(error), context);
}

}  // namespace engine::detail
