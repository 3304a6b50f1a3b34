#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// Record mode: while a press lasts, a hand picture (the template "Prefabs/Hand") sits on the
/// foreground canvas (tagged "CanvasFG") half its width to the right of the pressed point and
/// a tenth of its height below it, and follows it, so that touches show on a screen
/// recording. Only the pointer that pressed first moves the hand; a release or a cancel removes
/// it. Changes nothing in the game.
class RecordModeController : public engine::Component {
  public:
    /// Template path of the hand.
    static constexpr const char* kHandPrefab = "Prefabs/Hand";

    /// A press began at screen point `pos` (pixels): the hand is (re)made there.
    void TouchBegin(engine::Vec3 pos);
    /// The press moved to `pos`.
    void TouchMove(engine::Vec3 pos);
    /// The press ended or was cancelled: the hand goes.
    void TouchEnd();
    /// Puts the hand at `pos` (nothing while no hand is shown).
    void SetHandPosition(engine::Vec3 pos);

    /// The hand shown now, or null.
    engine::SceneObject* Hand() const { return hand.get(); }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    bool isMousePressed = false;
    engine::Ref<engine::SceneObject> hand;
    engine::Vec3 startPos{};
    engine::Ref<engine::Canvas> canvas;
    std::optional<int> trackedPointer_;  // the pointer that moves the hand (the mouse is -1)
    std::vector<int> heldBefore_;        // pointers held at the last frame
};

}  // namespace tumblix
