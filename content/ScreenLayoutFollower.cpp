/*
 * Moves the parts of the game scene when the window changes. OnStart stores the canvas size and
 * scale as a baseline, and OnUpdate polls both, returning early while they are equal to the stored
 * pair. On a difference it stores the new pair first, then hands one ScreenLayout to the board,
 * the drop zone and the controls, so they agree.
 */
#include "content/ScreenLayoutFollower.h"

#include <cstddef>
#include <string>

#include "content/InLevelControls.h"
#include "content/ScreenLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiPlacement.h"
#include "game/puzzle/GameController.h"

namespace tumblix {

void ScreenLayoutFollower::OnStart() {
    // The scene was built for this window.
    canvas_ = engine::Camera::MainViewport().CanvasSize();
    pointsPerUnit_ = engine::UiPlacement::PointsPerUnit();
}

void ScreenLayoutFollower::OnUpdate() {
    const engine::Vec2 canvas = engine::Camera::MainViewport().CanvasSize();
    const float pointsPerUnit = engine::UiPlacement::PointsPerUnit();
    if (canvas == canvas_ && pointsPerUnit == pointsPerUnit_) return;
    canvas_ = canvas;
    pointsPerUnit_ = pointsPerUnit;
    const ScreenLayout layout = ScreenLayout::For(canvas, pointsPerUnit);
    PlaceBoard(board.get(), layout.board);
    if (controller) controller->dropZoneTop = layout.board.Top();
    InLevelControls::ApplyLayout(gameObject(), layout);
}

void ScreenLayoutFollower::PlaceBoard(engine::SceneObject* board, const BoardLayout::Area& area) {
    if (!board) return;
    const std::string prefix = "Layout_";
    for (engine::SceneObject* layout : board->children()) {
        if (layout->name().rfind(prefix, 0) != 0) continue;
        // "Layout_7" gives 7. The rest of the name must start with a number, since std::stoi
        // throws otherwise.
        const int count = std::stoi(layout->name().substr(prefix.size()));
        const auto places = BoardLayout::PlacesFor(count, area);
        const auto& slots = layout->children();
        // Stops at the shorter list, so surplus slots keep their old place.
        for (std::size_t i = 0; i < slots.size() && i < places.size(); ++i) {
            slots[i]->SetLocalPosition(places[i].position);
            slots[i]->SetLocalScale({places[i].scale, places[i].scale, 1.0f});
        }
    }
}

}  // namespace tumblix
