#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tumblix {

/// Keeps the game scene's unsaved notice (UnsavedNotice) in step with the preferences store
/// while the scene runs: a store that stops saving during play (the browser's storage full, the
/// site's data cleared, the game taken over by another tab) shows the strip at once with its
/// reason; a store that saves again takes it away. Sits on the scene's canvas.
class UnsavedNoticeFollower : public engine::Component {
  public:
    /// The strip the scene was built with, or none.
    engine::Ref<engine::SceneObject> strip;

    void OnStart() override;
    void OnUpdate() override;

  private:
    std::string shown_;  // the reason on the strip; empty while there is none
};

}  // namespace tumblix
