#pragma once

#include <memory>

#include "services/reachability/IReachabilityChecker.h"

namespace engine {
class Engine;
}

namespace services::reachability {

/// The slot of the reachability checker on an engine: the app (or a test) installs one, the
/// game asks for it.
class Reachability {
  public:
    /// Installs `checker` on `engine` (null uninstalls).
    static void Install(engine::Engine& engine, std::shared_ptr<IReachabilityChecker> checker);
    /// The checker installed on the current engine; null without an engine or a checker.
    static std::shared_ptr<IReachabilityChecker> Current();

  private:
    std::shared_ptr<IReachabilityChecker> checker_;
};

}  // namespace services::reachability
