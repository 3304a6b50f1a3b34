#pragma once

#include "content/BoardLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tumblix {

class GameController;

/// Keeps the game scene laid out for its window: when the window changes size or shape (a
/// desktop window dragged, a phone turned), the board's places, the drop columns' top, the
/// in-level controls and the settings button move to the layout of the new window
/// (ScreenLayout). Sits on the scene's canvas.
class ScreenLayoutFollower : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> board;  ///< holds "Layout_<count>" with "Place_<n>"
    engine::Ref<GameController> controller;  ///< its dropZoneTop follows the board area

    void OnStart() override;
    void OnUpdate() override;

    /// Puts every place of every layout under `board` where BoardLayout puts it in `area`.
    static void PlaceBoard(engine::SceneObject* board, const BoardLayout::Area& area);

  private:
    engine::Vec2 canvas_{0.0f, 0.0f};
    float pointsPerUnit_ = 0.0f;
};

}  // namespace tumblix
