/*
 * Hands out and takes back reusable scene objects, grouped in named pools that belong to the
 * running engine. The static Pools calls look up the engine's PoolService and pass the work on. A
 * copy moves between a pool's idle and taken lists, while a map from object id to pool name lets
 * Return find where an object belongs. Lookups first drop destroyed copies from both lists, so
 * counts and growth work with living ones. CreatePool, Take and Return create the service when
 * needed; the queries only look for it and give an empty answer without it.
 */
#include "engine/pool/Pools.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/detail/PoolService.h"

namespace engine {
namespace detail {

PoolService& PoolService::Of(Engine& engine) {
    if (auto* s = engine.Service<PoolService>()) return *s;
    return engine.SetService(std::make_unique<PoolService>(engine));
}

// A copy marked for destruction counts as gone even while its reference still resolves, so it is
// neither handed out nor counted.
void PoolService::Prune(Pool& pool) {
    auto dead = [](const Ref<SceneObject>& r) { return !r || r->destroyPending(); };
    std::erase_if(pool.idle, dead);
    std::erase_if(pool.taken, dead);
}

// The returned pointer stays good while further pools are added, because map nodes do not move.
PoolService::Pool* PoolService::Find(std::string_view name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return nullptr;
    Prune(it->second);
    return &it->second;
}

// All checks come before the pool is entered in the map, so a refused call leaves nothing behind.
// With a builder the template path is not checked, as copies do not come from it.
bool PoolService::Create(const std::string& name, const PoolSettings& settings) {
    if (name.empty()) {
        Log::Error("Pools :: CreatePool :: a pool needs a name");
        return false;
    }
    if (pools_.count(name) != 0) {
        Log::Error("Pools :: CreatePool :: a pool named '" + name + "' exists already");
        return false;
    }
    if (!settings.builder && !Templates::Exists(settings.templatePath)) {
        Log::Error("Pools :: CreatePool :: pool '" + name + "' has no template: '" +
                   settings.templatePath + "' is not registered");
        return false;
    }
    Pool& pool = pools_[name];
    pool.name = name;
    pool.settings = settings;
    // A block of 0 or less becomes 1, which makes Take's count of extra copies 0 instead of
    // negative.
    pool.settings.growthBlock = std::max(settings.growthBlock, 1);
    SceneObject* container = engine_.CreateObject("[Pool] " + name);
    engine_.MarkPersistent(container);
    // Must be set before the first MakeCopy, which would otherwise create a second container.
    pool.container = container;
    order_.push_back(name);
    for (int i = 0; i < settings.startSize; ++i) {
        // A copy that fails is logged by MakeCopy and left out, so the pool may start with fewer
        // than startSize and creation still succeeds.
        if (SceneObject* copy = MakeCopy(pool)) pool.idle.emplace_back(copy);
    }
    return true;
}

SceneObject* PoolService::MakeCopy(Pool& pool) {
    SceneObject* container = pool.container.get();
    if (!container) {
        // Someone destroyed the container; make a new one so the pool keeps working.
        container = engine_.CreateObject("[Pool] " + pool.name);
        engine_.MarkPersistent(container);
        pool.container = container;
    }
    SceneObject* copy = nullptr;
    try {
        // One build scope around the whole copy: its components are created only once the
        // copy is first switched on (when taken).
        Engine::BuildScope scope(engine_);
        if (pool.settings.builder) {
            // The object is named after the last part of the path, so "enemies/Slime" gives
            // "Slime"; without a path the pool's name is used in the same way.
            std::string name =
                pool.settings.templatePath.empty() ? pool.name : pool.settings.templatePath;
            if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
            copy = engine_.CreateObject(name, container);
            pool.settings.builder(*copy);
        } else {
            copy = Templates::Instantiate(pool.settings.templatePath, container);
        }
        // Done inside the build scope, so the copy is already off when the scope ends.
        if (copy) copy->SetActive(false);
    } catch (const std::exception& e) {
        Log::Error("Pools :: pool '" + pool.name + "' :: making a copy failed --> " + e.what());
        // Reached with a copy when the builder threw halfway; the half-built object must not stay
        // under the container.
        if (copy) engine_.Destroy(copy);
        return nullptr;
    }
    // Recorded by id for idle and taken copies alike; this entry is how Return and PoolOf
    // recognise the object later.
    if (copy) owner_[copy->id()] = pool.name;
    return copy;
}

// Reuses the copy returned last, and builds new ones only when no usable idle copy is left.
SceneObject* PoolService::Take(Pool& pool, SceneObject* parent) {
    SceneObject* copy = nullptr;
    while (!pool.idle.empty() && !copy) {
        copy = pool.idle.back().get();
        pool.idle.pop_back();
        if (copy && copy->destroyPending()) copy = nullptr;
    }
    if (!copy) {
        copy = MakeCopy(pool);
        if (!copy) return nullptr;
        // Grow by a block, never past the nominal maximum for the extra idle copies.
        int extra = pool.settings.growthBlock - 1;
        if (pool.settings.maxSize > 0) {
            // The new copy is in neither list yet, hence the 1. With growthBlock 5, maxSize 6 and
            // 4 taken, total is 5 and extra is min(4, 1) = 1. With 10 taken the room is 0, yet the
            // new copy is still handed out.
            const int total = static_cast<int>(pool.idle.size() + pool.taken.size()) + 1;
            extra = std::min(extra, std::max(0, pool.settings.maxSize - total));
        }
        for (int i = 0; i < extra; ++i) {
            if (SceneObject* more = MakeCopy(pool)) pool.idle.emplace_back(more);
        }
    }
    // The move and the entry in taken come before switching on, so code that runs on activation
    // sees the final parent and a pool that already counts the copy.
    if (parent && parent != copy->parent()) copy->SetParent(parent, false);
    pool.taken.emplace_back(copy);
    copy->SetActive(true);
    return copy;
}

PoolService::Pool* PoolService::Owner(const SceneObject* object) {
    if (!object) return nullptr;
    auto it = owner_.find(object->id());
    if (it == owner_.end()) return nullptr;
    return Find(it->second);
}

// Order matters here: the copy leaves the taken list, its components let go of what they hold
// while it is still active, and only then is it switched off and stored or destroyed.
bool PoolService::Return(SceneObject* object) {
    if (!object) return false;
    Pool* pool = Owner(object);
    if (!pool) {
        Log::Error("Pools :: Return :: '" + object->name() + "' belongs to no pool");
        return false;
    }
    auto isThis = [object](const Ref<SceneObject>& r) { return r.get() == object; };
    // Without this check a second return would list the copy twice, and two takers could receive
    // the same object.
    if (std::any_of(pool->idle.begin(), pool->idle.end(), isThis)) return true;  // already idle
    std::erase_if(pool->taken, isThis);
    // An object already on its way out is only forgotten; the result is false, with nothing
    // logged.
    if (object->destroyPending()) {
        owner_.erase(object->id());
        return false;
    }

    // Covers the components of the object itself, not those of its children. The count is read
    // again on every pass.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        auto* poolable = dynamic_cast<IPoolable*>(c);
        if (!poolable) continue;
        try {
            poolable->PrepareForPool();
        } catch (const std::exception& e) {
            Log::Exception(c->ClassName(), "PrepareForPool", e.what(), c->ClassName());
        }
    }
    if (object->destroyPending()) {  // PrepareForPool may destroy it
        owner_.erase(object->id());
        return true;
    }

    object->SetActive(false);
    // The object is in neither list at this point, so 1 is added for it. With cull on, maxSize 3,
    // minSize 0 and 3 other copies, total is 4 and this one is destroyed. A maxSize of 0 turns
    // culling off.
    const int total = static_cast<int>(pool->idle.size() + pool->taken.size()) + 1;
    if (pool->settings.cull && pool->settings.maxSize > 0 && total > pool->settings.maxSize &&
        total > pool->settings.minSize) {
        owner_.erase(object->id());
        engine_.Destroy(object);
        return true;
    }
    SceneObject* container = pool->container.get();
    // The container may have been destroyed meanwhile; it is replaced so that the idle copy has a
    // persistent parent.
    if (!container) {
        container = engine_.CreateObject("[Pool] " + pool->name);
        engine_.MarkPersistent(container);
        pool->container = container;
    }
    if (object->parent() != container) object->SetParent(container, false);
    pool->idle.emplace_back(object);
    return true;
}

}  // namespace detail

namespace {

// For calls that need a running engine: logs under the caller's name when there is none, otherwise
// creates the service if necessary.
detail::PoolService* Service(const char* what) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error(std::string("Pools :: ") + what + " :: no engine is running");
        return nullptr;
    }
    return &detail::PoolService::Of(*e);
}

}  // namespace

bool Pools::CreatePool(const std::string& name, const PoolSettings& settings) {
    auto* s = Service("CreatePool");
    return s && s->Create(name, settings);
}

// Asks for the service without creating it, so a mere query neither sets anything up nor logs.
bool Pools::Exists(std::string_view name) {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    return s && s->Find(name) != nullptr;
}

SceneObject* Pools::Take(std::string_view name, SceneObject* parent) {
    auto* s = Service("Take");
    if (!s) return nullptr;
    auto* pool = s->Find(name);
    if (!pool) {
        Log::Error("Pools :: Take :: no pool named '" + std::string(name) + "'");
        return nullptr;
    }
    return s->Take(*pool, parent);
}

bool Pools::Return(SceneObject* object) {
    auto* s = Service("Return");
    return s && s->Return(object);
}

std::string Pools::PoolOf(const SceneObject* object) {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    auto* pool = s ? s->Owner(object) : nullptr;
    return pool ? pool->name : std::string();
}

int Pools::IdleCount(std::string_view name) {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    auto* pool = s ? s->Find(name) : nullptr;
    return pool ? static_cast<int>(pool->idle.size()) : 0;
}

int Pools::TakenCount(std::string_view name) {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    auto* pool = s ? s->Find(name) : nullptr;
    return pool ? static_cast<int>(pool->taken.size()) : 0;
}

// Comes from the separate order list, since the map of pools is sorted by name.
std::vector<std::string> Pools::Names() {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    return s ? s->names() : std::vector<std::string>{};
}

// Gives nullptr as well when the container was destroyed and no later copy or return has replaced
// it yet.
SceneObject* Pools::Container(std::string_view name) {
    Engine* e = Engine::Current();
    auto* s = e ? e->Service<detail::PoolService>() : nullptr;
    auto* pool = s ? s->Find(name) : nullptr;
    return pool ? pool->container.get() : nullptr;
}

}  // namespace engine
