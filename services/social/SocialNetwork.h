#pragma once

#include <memory>

#include "services/social/ISocialNetwork.h"

namespace engine {
class Engine;
}

namespace services::social {

/// The slot of the social-network service on an engine: the app (or a test) installs one, the
/// game asks for it. The service lives as long as the engine's services.
class SocialNetwork {
  public:
    /// Installs `service` on `engine` (null uninstalls).
    static void Install(engine::Engine& engine, std::shared_ptr<ISocialNetwork> service);
    /// The service installed on `engine`; null when none.
    static std::shared_ptr<ISocialNetwork> Of(const engine::Engine& engine);
    /// The service installed on the current engine; null without an engine or a service.
    static std::shared_ptr<ISocialNetwork> Current();

  private:
    std::shared_ptr<ISocialNetwork> service_;
};

}  // namespace services::social
