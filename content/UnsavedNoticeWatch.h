#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tumblix {

/// Shows the unsaved-progress strip (UnsavedNotice) whenever the preferences store says it
/// cannot save, not only when the scene was built: a save that fails during play (a full disk)
/// shows it in the same frame's next update, and it goes once a save succeeds again. Sits on the
/// game scene's canvas.
class UnsavedNoticeWatch : public engine::Component {
  public:
    void OnUpdate() override;

  private:
    engine::Ref<engine::SceneObject> strip_;
    std::string shown_;
};

}  // namespace tumblix
