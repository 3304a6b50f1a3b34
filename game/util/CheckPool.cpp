#include "game/util/CheckPool.h"

#include "engine/pool/Pools.h"

namespace tumblix {

void CheckPool::OnStart() {
    if (engine::Pools::Exists(PoolName)) return;
    CreatePool();
}

void CheckPool::CreatePool() {
    // The pool keeps its copies under a container object of its own that survives scene
    // loads; taking past the maximum still hands out new copies.
    engine::PoolSettings settings;
    settings.templatePath = Prefab;
    settings.startSize = MinPoolSize;
    settings.growthBlock = kGrowthBlock;
    settings.minSize = MinPoolSize;
    settings.maxSize = MaxPoolSize;
    settings.cull = true;
    engine::Pools::CreatePool(PoolName, settings);
}

}  // namespace tumblix
