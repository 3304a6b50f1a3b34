#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/pool/PoolSettings.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::detail {

/// The pools of one engine (hung on it as a service; `Pools` is the public face).
class PoolService {
  public:
    struct Pool {
        std::string name;
        PoolSettings settings;
        Ref<SceneObject> container;
        std::vector<Ref<SceneObject>> idle;
        std::vector<Ref<SceneObject>> taken;
    };

    /// The service of `engine`, made on first use.
    static PoolService& Of(Engine& engine);

    explicit PoolService(Engine& engine) : engine_(engine) {}

    bool Create(const std::string& name, const PoolSettings& settings);
    Pool* Find(std::string_view name);
    SceneObject* Take(Pool& pool, SceneObject* parent);
    bool Return(SceneObject* object);
    Pool* Owner(const SceneObject* object);
    const std::vector<std::string>& names() const { return order_; }

    /// Drops references to copies that were destroyed.
    static void Prune(Pool& pool);

  private:
    /// Makes one copy under the pool's container, switched off; nullptr when it fails.
    SceneObject* MakeCopy(Pool& pool);

    Engine& engine_;
    std::map<std::string, Pool, std::less<>> pools_;
    std::vector<std::string> order_;
    std::map<std::uint64_t, std::string> owner_;  // object id -> pool name
};

}  // namespace engine::detail
