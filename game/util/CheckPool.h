#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tumblix {

/// Makes sure one named object pool exists: when it starts it creates its pool unless a pool
/// of that name is there already. The pools it makes outlive the scene, so the game scene can
/// be loaded again and again without making a pool twice.
class CheckPool : public engine::Component {
  public:
    /// Objects a new pool grows by when it runs out of idle ones.
    static constexpr int kGrowthBlock = 5;

    /// The pool's name, for example "Pool_Emoji". Set in the scene.
    std::string PoolName;
    /// Template path of the objects the pool makes copies of. Set in the scene.
    std::string Prefab;
    /// Objects prepared in advance; default 20.
    int MinPoolSize = 20;
    /// Nominal upper size of the pool (not enforced); default 25.
    int MaxPoolSize = 25;

    /// Creates the pool with this component's settings.
    void CreatePool();

  protected:
    void OnStart() override;
};

}  // namespace tumblix
