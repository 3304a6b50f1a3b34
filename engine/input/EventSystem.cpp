/*
 * Turns queued pointer input into handler calls on scene objects. The Post methods append events
 * under a mutex; Process, hooked into the Input phase by Of, takes the whole queue and applies
 * each event to the state kept per pointer id. Down, Move and Up pass through MoveTo, which
 * raycasts and updates hover before any press, drag or click logic. A press ends in EndPress,
 * reached from HandleUp or HandleCancel. Handlers may destroy objects, so targets are read again
 * from their handles between calls.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// Calls `call` on every active, enabled component of `object` implementing I; returns true
// when there was one.
template <class I, class F>
bool Execute(SceneObject* object, const char* what, F&& call) {
    if (!object) return false;
    bool handled = false;
    // The count is read on each turn because a handler may add or remove components.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        auto* handler = dynamic_cast<I*>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts; the exception is logged and
        // the remaining components get their turn.
        handled = true;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Exception(c->ClassName(), what, e.what(), c->ClassName());
        } catch (...) {
            Log::Exception(c->ClassName(), what, "unknown", c->ClassName());
        }
    }
    return handled;
}

// Uses the same test as Execute, so an object found this way has a component for Execute to call.
template <class I>
bool HasHandler(const SceneObject* object) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (dynamic_cast<I*>(c) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// The first object from `object` up through its parents with a handler of I.
template <class I>
SceneObject* FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (o->activeInHierarchy() && HasHandler<I>(o)) return o;
    }
    return nullptr;
}

// Any one of the three drag interfaces makes an object the drag target, and the nearest such
// object wins. Execute simply does nothing for an interface it lacks.
SceneObject* FindDragHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        if (HasHandler<IDragHandler>(o) || HasHandler<IBeginDragHandler>(o) ||
            HasHandler<IEndDragHandler>(o)) {
            return o;
        }
    }
    return nullptr;
}

// A handle whose object is gone yields null, so it never matches the live objects passed in.
bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem::~EventSystem() {
    // The hook holds a reference to this object and must not outlive it; id 0 means no hook was
    // added.
    if (hookId_ != 0) engine_.RemovePhaseHook(hookId_);
}

EventSystem& EventSystem::Of(Engine& engine) {
    // Created on first use, and the phase hook is added only then, so Process is registered once
    // per service.
    if (auto* existing = engine.Service<EventSystem>()) return *existing;
    auto& es = engine.SetService(std::make_unique<EventSystem>(engine));
    es.hookId_ = engine.AddPhaseHook(FramePhase::Input, [&es] { es.Process(); });
    return es;
}

EventSystem* EventSystem::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

// The mutex covers queue_ alone. The pointer map is used without it, so queries such as
// IsPointerDown belong on the thread that runs Process.
void EventSystem::Post(Queued q) {
    std::lock_guard lock(mutex_);
    queue_.push_back(q);
}

void EventSystem::PostPointerDown(Vec2 s, int id) {
    Post({Queued::Down, s, id});
}
void EventSystem::PostPointerMove(Vec2 s, int id) {
    Post({Queued::Move, s, id});
}
void EventSystem::PostPointerUp(Vec2 s, int id) {
    Post({Queued::Up, s, id});
}
void EventSystem::PostPointerCancel(int id) {
    Post({Queued::Cancel, {}, id});
}

std::size_t EventSystem::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool EventSystem::IsPointerDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pressed;
}

bool EventSystem::IsDragging(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.data.dragging;
}

int EventSystem::pressedCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](const auto& p) { return p.second.pressed; }));
}

std::vector<int> EventSystem::PressedPointers() const {
    std::vector<int> ids;
    for (const auto& [id, pointer] : pointers_)
        if (pointer.pressed) ids.push_back(id);
    return ids;
}

Vec2 EventSystem::PointerPosition(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.known ? it->second.data.position : Vec2{};
}

SceneObject* EventSystem::RaycastTopmost(Vec2 screen) {
    // Collected for each raycast, so a later event in the same batch sees what earlier handlers
    // changed in the scene.
    DrawList::Collect(engine_, items_);
    const Vec3 world = Camera::MainViewport().ScreenToWorld({screen.x, screen.y, 0.0f});
    const DrawItem* hit = DrawList::HitTest(items_, world.xy());
    return hit ? const_cast<SceneObject*>(hit->object) : nullptr;
}

// With multi-touch off, the first pressed pointer shuts out the rest: while finger 1 is down, all
// events of finger 2 are dropped, its Down and Up included.
bool EventSystem::Counts(const Queued& q) const {
    if (App::MultiTouchEnabled()) return true;
    for (const auto& [id, p] : pointers_) {
        if (p.pressed && id != q.pointerId) return false;
    }
    return true;
}

void EventSystem::Process() {
    std::vector<Queued> batch;
    {
        // The lock is held only for the swap, so handlers can post without deadlocking; what they
        // post waits for the next Process.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (const Queued& q : batch) {
        if (!Counts(q)) continue;
        Pointer& p = pointers_[q.pointerId];
        p.data.pointerId = q.pointerId;
        switch (q.kind) {
            case Queued::Down:
                HandleDown(p, q.position);
                break;
            case Queued::Move:
                HandleMove(p, q.position);
                break;
            case Queued::Up:
                HandleUp(p, q.position);
                break;
            case Queued::Cancel:
                HandleCancel(p);
                break;
        }
        // Touch entries go once they are neither pressed nor over anything. The mouse entry stays,
        // so its position and hover carry over between events.
        if (!p.pressed && p.hovered.empty() && q.pointerId != kMousePointerId) {
            pointers_.erase(q.pointerId);
        }
    }
}

void EventSystem::MoveTo(Pointer& p, Vec2 pos) {
    // A pointer seen for the first time has no earlier position, so its delta is empty instead of
    // a jump.
    p.data.delta = p.known ? pos - p.data.position : Vec2{};
    p.data.position = pos;
    p.known = true;
    lastPosition_ = pos;
    SceneObject* hit = RaycastTopmost(pos);
    p.data.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);
}

void EventSystem::UpdateHover(Pointer& p, SceneObject* target) {
    // An unchanged target needs no work. A null target still goes through, so objects left in
    // hovered get their exit.
    if (p.data.pointerEnter.get() == target && target) return;
    std::vector<Ref<SceneObject>> chain;  // the new target and its parents, deepest first
    // Parents count as hovered too. Moving from child B to its sibling C under A sends an exit to
    // B and an enter to C, and nothing to A.
    for (SceneObject* o = target; o; o = o->parent()) chain.emplace_back(o);

    // Exits first (deepest first), for objects no longer under the pointer.
    const auto old = p.hovered;
    for (const auto& ref : old) {
        SceneObject* o = ref.get();
        if (!o || Contains(chain, o)) continue;
        Execute<IPointerExitHandler>(o, "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    // Changed after the exits, so OnPointerExit handlers still see the old target.
    p.data.pointerEnter = target;
    std::vector<Ref<SceneObject>> entered;
    for (const auto& ref : chain) {
        SceneObject* o = ref.get();
        if (!o) continue;
        if (!Contains(old, o)) {
            Execute<IPointerEnterHandler>(
                o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
        }
        // Kept even without an enter handler, since hovered must hold the full chain for the next
        // comparison.
        entered.push_back(ref);
    }
    p.hovered = std::move(entered);
}

void EventSystem::HandleDown(Pointer& p, Vec2 pos) {
    // A second Down without an Up ends the first press, so its handlers still get their
    // OnPointerUp.
    if (p.pressed) HandleCancel(p);
    MoveTo(p, pos);
    PointerEventData& d = p.data;
    SceneObject* hit = d.pointerCurrentRaycast.get();
    // The jump to the press position is not reported as movement.
    d.delta = {};
    d.pressPosition = pos;
    d.eligibleForClick = true;
    d.dragging = false;
    d.rawPointerPress = hit;
    p.pressed = true;

    SceneObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    // Without a down handler, the nearest click handler becomes the pressed object, so a
    // click-only object can still be clicked.
    SceneObject* press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.pointerDrag = FindDragHandler(hit);
    Execute<IPointerDownHandler>(downTarget, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::HandleMove(Pointer& p, Vec2 pos) {
    MoveTo(p, pos);
    PointerEventData& d = p.data;
    if (!p.pressed) return;
    SceneObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        const Vec2 moved = pos - d.pressPosition;
        const float threshold = static_cast<float>(dragThreshold_);
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) gives
        // 100, which is not below 100, so the drag begins.
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        d.dragging = true;
        // Once a drag has begun, lifting the pointer no longer counts as a click.
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // Read again because OnBeginDrag may have destroyed the object. The move that starts a drag
    // also delivers the first OnDrag.
    if (SceneObject* still = d.pointerDrag.get()) {
        Execute<IDragHandler>(still, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::HandleUp(Pointer& p, Vec2 pos) {
    // An Up without a press only updates position and hover.
    if (!p.pressed) {
        MoveTo(p, pos);
        return;
    }
    MoveTo(p, pos);
    PointerEventData& d = p.data;
    SceneObject* over = d.pointerCurrentRaycast.get();
    SceneObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    press = d.pointerPress.get();
    // A click needs the release to resolve to the same object as the press. Releasing over a child
    // still counts when the search upwards from it ends at the pressed object.
    if (press && d.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press) {
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag) {
        // The drop goes first, to the object under the pointer; then the drag's own object
        // hears that the drag ended. A drag whose object is gone drops nothing.
        if (SceneObject* target = FindHandler<IDropHandler>(d.pointerCurrentRaycast.get())) {
            Execute<IDropHandler>(target, "OnDrop", [&](IDropHandler& h) { h.OnDrop(d); });
        }
        // The handle is read again because OnDrop may have destroyed the dragged object; Execute
        // ignores null.
        Execute<IEndDragHandler>(d.pointerDrag.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    EndPress(p);
}

// The pressed object still gets OnPointerUp and a running drag its OnEndDrag, so handlers can undo
// their pressed state, but no click or drop follows.
void EventSystem::HandleCancel(Pointer& p) {
    if (!p.pressed) return;
    PointerEventData& d = p.data;
    d.eligibleForClick = false;
    Execute<IPointerUpHandler>(d.pointerPress.get(), "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    EndPress(p);
}

// The press data is cleared before the hover exits go out, so exit handlers no longer see a press.
// For touches, emptying the hover list is also what lets Process erase the entry.
void EventSystem::EndPress(Pointer& p) {
    PointerEventData& d = p.data;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.pressed = false;
    // A lifted finger is no longer over anything; the mouse stays where it is.
    if (d.pointerId != kMousePointerId) UpdateHover(p, nullptr);
}

}  // namespace engine
