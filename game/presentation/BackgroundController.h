#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

/// Shows one of the game backgrounds, chosen from the selected level's tube count when the
/// object is created: 4, 7, 10 ... tubes show background 0; 5, 8, 11 ... background 1;
/// 6, 9, 12 ... background 2.
class BackgroundController : public engine::Component {
  public:
    /// The background variants (at least three); set by the scene.
    std::vector<engine::Ref<engine::SceneObject>> backgroundList;

    /// The background for a board of `tubeCount` tubes: (tubeCount - 4) mod 3, never negative.
    static int BackgroundFor(int tubeCount);
    /// Makes every background inactive, then the one at `bgId` active. An id outside the list
    /// is logged and shows the first.
    void SetBackground(int bgId);
    /// The index shown now, or -1 before the first SetBackground.
    int CurrentBackground() const { return current_; }

  protected:
    void OnCreate() override;

  private:
    int current_ = -1;
};

}  // namespace tumblix
