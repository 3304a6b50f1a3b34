#pragma once

#include <memory>

#include "services/ads/IAdService.h"

namespace engine {
class Engine;
}

namespace services::ads {

/// The slot of the ad service on an engine: the app (or a test) installs one service, the
/// game asks for it. The service lives as long as the engine's services (after every object).
class AdService {
  public:
    /// Installs `service` on `engine` (null uninstalls).
    static void Install(engine::Engine& engine, std::shared_ptr<IAdService> service);
    /// The service installed on `engine`; null when none.
    static std::shared_ptr<IAdService> Of(const engine::Engine& engine);
    /// The service installed on the current engine; null without an engine or a service.
    static std::shared_ptr<IAdService> Current();

  private:
    std::shared_ptr<IAdService> service_;
};

}  // namespace services::ads
