#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/DrawItem.h"

namespace engine {

class Engine;
class SceneObject;

/// Turns raw pointer input into UI events on scene objects. The backend (or a script, or a
/// test) posts presses, moves and releases in screen pixels (origin bottom-left, y up); they are
/// queued and handled in the engine's Input phase, in the order posted, each against the scene
/// as drawn at that moment (the topmost active raycast target, DrawList order).
///
/// Event order for one pointer:
/// - press: pointer-exit/enter for the objects now under it, then pointer-down;
/// - move: exit/enter, then, when a press is held and its drag object exists, begin-drag once
///   the pointer is `pixelDragThreshold` pixels from where the press began, and drag;
/// - release: exit/enter, pointer-up to the press object, click when the release is over the
///   press object and no drag happened, drop to the object under the pointer (when dragging
///   and the drag's object still exists), then end-drag to the drag's own object; a touch then
///   exits everything (the mouse keeps hovering);
/// - cancel: pointer-up, and end-drag when dragging; no click, no drop.
/// Down, up, click, drop and the drags go to the first object from the hit object up through its
/// parents that has a handler; enter and exit go to every object along the chain that changed.
/// Every press gets exactly one release or cancel: a second press of the same pointer cancels
/// the first. With App multi-touch off, only the pointer that pressed first counts until it is
/// released. An exception in a handler is logged and the event goes on. One per Engine.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of `engine`, made and hooked into its frame on first use.
    static EventSystem& Of(Engine& engine);
    /// The event system of the current engine, or nullptr without one.
    static EventSystem* Current();

    /// Queues a press at a screen point. Thread-safe.
    void PostPointerDown(Vec2 screen, int pointerId = 0);
    /// Queues a move to a screen point. Thread-safe.
    void PostPointerMove(Vec2 screen, int pointerId = 0);
    /// Queues a release at a screen point. Thread-safe.
    void PostPointerUp(Vec2 screen, int pointerId = 0);
    /// Queues a cancel of a held press (the window lost the pointer). Thread-safe.
    void PostPointerCancel(int pointerId = 0);

    /// Pixels the pointer must move from the press before a drag begins; default 10.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    /// Handles every queued event now (the Input phase calls this).
    void Process();
    /// Events posted and not handled yet.
    std::size_t pendingCount() const;

    /// True while a press of that pointer is held.
    bool IsPointerDown(int pointerId = 0) const;
    /// True while that pointer drags.
    bool IsDragging(int pointerId = 0) const;
    /// Any pointer held down.
    bool IsAnyPointerDown() const { return pressedCount() > 0; }
    /// Number of pointers held down.
    int pressedCount() const;
    /// The ids of the pointers held down, lowest first.
    std::vector<int> PressedPointers() const;
    /// The last screen position of pointer `pointerId` (pixels); (0, 0) before it had one.
    Vec2 PointerPosition(int pointerId) const;
    /// The last screen position any handled event had (pixels); (0, 0) before the first.
    Vec2 pointerPosition() const { return lastPosition_; }
    /// The topmost active raycast target at a screen point in the current scene, or nullptr.
    SceneObject* RaycastTopmost(Vec2 screen);

  private:
    struct Queued {
        enum Kind { Down, Move, Up, Cancel } kind;
        Vec2 position;
        int pointerId;
    };
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool known = false;                     // has had a position
        std::vector<Ref<SceneObject>> hovered;  // objects that got enter, deepest first
    };

    void Post(Queued q);
    void HandleDown(Pointer& p, Vec2 pos);
    void HandleMove(Pointer& p, Vec2 pos);
    void HandleUp(Pointer& p, Vec2 pos);
    void HandleCancel(Pointer& p);
    void MoveTo(Pointer& p, Vec2 pos);
    void UpdateHover(Pointer& p, SceneObject* target);
    void EndPress(Pointer& p);
    bool Counts(const Queued& q) const;

    Engine& engine_;
    int hookId_ = 0;
    int dragThreshold_ = 10;
    mutable std::mutex mutex_;
    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;
    std::vector<DrawItem> items_;
    Vec2 lastPosition_{};
};

}  // namespace engine
