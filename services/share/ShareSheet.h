#pragma once

#include <memory>

#include "services/share/IShareSheet.h"

namespace engine {
class Engine;
}

namespace services::share {

/// The slot of the share sheet on an engine: the app (or a test) installs one, the game asks.
class ShareSheet {
  public:
    /// Installs `sheet` on `engine` (null uninstalls).
    static void Install(engine::Engine& engine, std::shared_ptr<IShareSheet> sheet);
    /// The sheet installed on `engine`; null when none.
    static std::shared_ptr<IShareSheet> Of(const engine::Engine& engine);
    /// The sheet installed on the current engine; null without an engine or a sheet.
    static std::shared_ptr<IShareSheet> Current();

  private:
    std::shared_ptr<IShareSheet> sheet_;
};

}  // namespace services::share
