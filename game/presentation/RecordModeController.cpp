/*
 * Shows a hand picture at the pressed point by polling the event system each frame. OnUpdate picks
 * one pointer to follow and turns its press, movement and release into TouchBegin, TouchMove and
 * TouchEnd, which create, place and remove the hand. The list of pointers held in the previous
 * frame tells a fresh press from a finger that was already down.
 */
#include "game/presentation/RecordModeController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/util/Constants.h"

namespace tumblix {

namespace {

// Where the hand sits from the pressed point, in parts of its own size.
constexpr float kHandRightOfPoint = 0.5f;
constexpr float kHandBelowPoint = 0.1f;

}  // namespace

void RecordModeController::OnCreate() {
    engine::SceneObject* foreground = engine::FindWithTag(Constants::TAG_CANVAS_FG);
    canvas = foreground ? foreground->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Warning(std::string("RecordModeController --> no canvas tagged ") +
                             Constants::TAG_CANVAS_FG + "; the hand is drawn at the scene root");
    }
}

void RecordModeController::OnUpdate() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return;
    const std::vector<int> pressed = events->PressedPointers();
    const auto held = [&](int id) {
        for (int p : pressed)
            if (p == id) return true;
        return false;
    };
    const auto at = [&](int id) { return engine::Vec3(events->PointerPosition(id)); };
    // The release is handled before the search for a new press, so in one frame the hand can leave
    // a lifted finger and appear under another that has just gone down.
    if (trackedPointer_ && !held(*trackedPointer_)) {
        // Released or cancelled; a finger still down elsewhere does not take the hand over.
        trackedPointer_.reset();
        TouchEnd();
    }
    if (!trackedPointer_) {
        // Only a press that begins now brings the hand: a finger that was already down when
        // the first one lifted does not.
        for (int id : pressed) {
            if (std::find(heldBefore_.begin(), heldBefore_.end(), id) != heldBefore_.end())
                continue;
            trackedPointer_ = id;
            TouchBegin(at(id));
            break;
        }
        // Stored only after the search, which compares against the previous frame. Stored earlier,
        // each press would look old and no hand would appear.
        heldBefore_ = pressed;
        return;
    }
    heldBefore_ = pressed;
    TouchMove(at(*trackedPointer_));
}

void RecordModeController::OnDestroy() {
    // The hand hangs under the canvas or at the scene root, so it is removed here rather than left
    // to the end of this component's own object.
    if (hand) engine::DestroyImmediate(hand.get());
}

void RecordModeController::TouchBegin(engine::Vec3 pos) {
    isMousePressed = true;
    if (hand) engine::DestroyImmediate(hand.get());
    startPos = engine::Input::mousePosition();
    if (!engine::Templates::Exists(kHandPrefab)) {
        engine::Log::Error(std::string("RecordModeController --> no template ") + kHandPrefab);
        // The pointer stays tracked, so a missing template is logged once per press and not once
        // per frame.
        return;
    }
    hand = engine::Templates::Instantiate(kHandPrefab, canvas ? canvas->gameObject() : nullptr);
    SetHandPosition(pos);
}

void RecordModeController::TouchMove(engine::Vec3 pos) {
    SetHandPosition(pos);
}

void RecordModeController::TouchEnd() {
    if (hand) engine::DestroyImmediate(hand.get());
    hand.Reset();
}

void RecordModeController::SetHandPosition(engine::Vec3 pos) {
    if (!hand) return;
    const engine::RectTransform rt(hand.get());
    const engine::Vec2 size = rt.size();
    const engine::Camera* camera = engine::Camera::main();
    // Screen y grows upward, so subtracting moves the hand down: a 200 by 300 hand for the point
    // (100, 500) is placed at (200, 470).
    const engine::Vec3 screen{pos.x + size.x * kHandRightOfPoint, pos.y - size.y * kHandBelowPoint,
                              pos.z};
    const engine::Vec3 world = camera ? camera->ScreenToWorldPoint(screen)
                                      : engine::Camera::MainViewport().ScreenToWorld(screen);
    // The depth is fixed at 0, whatever z the conversion gives.
    hand->SetPosition({world.x, world.y, 0.0f});
}

}  // namespace tumblix
