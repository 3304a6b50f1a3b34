/*
 * Plays a parsed script against a running engine, a slice per frame. BeforeFrame runs lines
 * through Start until one has to hold the rest: a wait, drag or click sets a phase that later
 * calls carry on, and a screenshot leaves a file name for AfterFrame to write once the frame is
 * drawn. Pointer actions aim at screen points worked out from what the objects draw. A line whose
 * target or ad is missing is logged and skipped, while a failed screenshot sets failed_, after
 * which BeforeFrame returns false.
 */
#include "engine/automation/ScriptRunner.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/automation/Trace.h"
#include "engine/backend/Platform.h"
#include "engine/backend/RunLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Slack on wait ends, seconds: far below a frame, above float rounding of the clock.
constexpr double kTimeSlack = 1e-6;

// An object counts as inside itself; a null object is inside nothing.
bool IsInside(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

// Rebuilds the line for messages; points print with six decimals, so 0.5 reads 0.500000. Key,
// type, focus and the like give the verb alone.
std::string Describe(const ScriptCommand& c) {
    switch (c.action) {
        case ScriptAction::Drag:
            return "drag " + std::to_string(c.from) + " " + std::to_string(c.to);
        case ScriptAction::DragToPoint:
            return "drag " + std::to_string(c.from) + " " + std::to_string(c.x) + "," +
                   std::to_string(c.y);
        case ScriptAction::Click:
            return "click " + c.name;
        case ScriptAction::Ad:
            return "ad " + c.name;
        case ScriptAction::Screenshot:
            return "screenshot " + c.name;
        default:
            return ScriptActionName(c.action);
    }
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, Engine& engine)
    : script_(std::move(script)), engine_(engine) {}

// Each match overwrites the one before, so the last object visited wins; topmost therefore rests
// on ForEachObject visiting in drawing order. Null when no name matches.
SceneObject* ScriptRunner::FindTopmost(Engine& engine, const std::string& name) {
    SceneObject* found = nullptr;
    engine.ForEachObject([&](SceneObject& object) {
        if (object.name() == name) found = &object;
        return true;
    });
    return found;
}

// Picks the point to press: the centre of the object's own draw item, else the middle of the box
// round all items drawn beneath it in the tree, else its position. Two child items of size 2 x 2
// centred at (0,0) and (4,0) give a box from (-1,-1) to (5,1), so the point is (2,0) before
// conversion to the screen.
Vec2 ScriptRunner::ScreenPointOf(Engine& engine, const SceneObject& object) {
    std::vector<DrawItem> items;
    DrawList::Collect(engine, items);
    Viewport vp = Camera::MainViewport();
    const DrawItem* own = nullptr;
    // The box starts inside out, so lo.x <= hi.x holds only after some item has widened it.
    float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    for (const DrawItem& item : items) {
        if (item.object == &object) own = &item;
        if (!IsInside(item.object, object)) continue;
        lo = {std::min(lo.x, item.center.x - item.size.x / 2),
              std::min(lo.y, item.center.y - item.size.y / 2)};
        hi = {std::max(hi.x, item.center.x + item.size.x / 2),
              std::max(hi.y, item.center.y + item.size.y / 2)};
    }
    Vec2 world = own ? own->center : lo.x <= hi.x ? (lo + hi) * 0.5f : object.position().xy();
    return vp.WorldToScreen(Vec3(world)).xy();
}

// Leaves failed_ alone, so the run goes on with the next line.
void ScriptRunner::Skip(const ScriptCommand& c, const std::string& why) {
    Log::Warning("script line " + std::to_string(c.line) + ": " + Describe(c) + ": " + why);
    Trace::ScriptNote(c.line, Describe(c), why);
}

bool ScriptRunner::Start(const ScriptCommand& c, RunLoop& loop) {
    EventSystem& input = EventSystem::Of(engine_);
    switch (c.action) {
        case ScriptAction::Wait:
            // Counted from this frame's time, not from the nominal end of an earlier wait: with
            // 0.02 s frames, a wait of 0.05 s begun at 0 ends at 0.06, and a second one right
            // after it ends at 0.12.
            waitUntil_ = Time::unscaledTimeAsDouble() + c.seconds;
            phase_ = Phase::Waiting;
            return true;
        case ScriptAction::Drag:
        case ScriptAction::DragToPoint: {
            std::string fromName = "Tube_" + std::to_string(c.from);
            SceneObject* from = FindTopmost(engine_, fromName);
            if (!from) {
                Skip(c, "no active object named " + fromName);
                return true;
            }
            // Both ends are found before anything is pressed, so a missing target never leaves the
            // pointer down.
            Vec2 to;
            if (c.action == ScriptAction::Drag) {
                std::string toName = "Tube_" + std::to_string(c.to);
                SceneObject* target = FindTopmost(engine_, toName);
                if (!target) {
                    Skip(c, "no active object named " + toName);
                    return true;
                }
                to = ScreenPointOf(engine_, *target);
            } else {
                to = {c.x * static_cast<float>(Screen::width()),
                      c.y * static_cast<float>(Screen::height())};
            }
            from_ = ScreenPointOf(engine_, *from);
            to_ = to;
            input.PostPointerDown(from_, kPointer);
            step_ = 0;
            phase_ = Phase::Dragging;
            return true;
        }
        case ScriptAction::Click: {
            SceneObject* target = FindTopmost(engine_, c.name);
            if (!target) {
                Skip(c, "no active object named " + c.name);
                return true;
            }
            from_ = ScreenPointOf(engine_, *target);
            input.PostPointerDown(from_, kPointer);
            phase_ = Phase::Clicking;
            return true;
        }
        case ScriptAction::Key:
            Keyboard::Of(engine_).PostKey(c.name);
            return true;
        case ScriptAction::Type:
            Keyboard::Of(engine_).PostText(c.name);
            return true;
        case ScriptAction::Pause:
        case ScriptAction::Resume: {
            bool paused = c.action == ScriptAction::Pause;
            engine_.PostPause(paused);
            AudioSystem::Of(engine_).SetPaused(paused);
            return true;
        }
        case ScriptAction::Focus:
            engine_.PostFocus(c.on);
            return true;
        case ScriptAction::Quit:
            loop.RequestQuit();
            return true;
        case ScriptAction::Ad:
            if (!ScriptHooks::AnswerAd(c.name)) Skip(c, "no ad on screen");
            return true;
        case ScriptAction::Screenshot:
            // Only noted here; AfterFrame writes it. The parser refuses an empty name, so an empty
            // pendingShot_ can mean that none is due.
            pendingShot_ = c.name;
            pendingShotLine_ = c.line;
            return true;
    }
    return true;
}

bool ScriptRunner::BeforeFrame(RunLoop& loop) {
    EventSystem& input = EventSystem::Of(engine_);
    // Several instant lines may run in one frame; a wait, drag or click holds the rest.
    while (true) {
        switch (phase_) {
            case Phase::Waiting:
                // The loop comes here in the same call that started the wait, so "wait 0" holds
                // nothing up.
                if (Time::unscaledTimeAsDouble() + kTimeSlack < waitUntil_) return !failed_;
                phase_ = Phase::Idle;
                break;
            case Phase::Dragging:
                ++step_;
                // One move per frame; the last has step_ equal to kDragMoves, a fraction of 1, and
                // the release follows a frame later at the same point.
                if (step_ <= kDragMoves) {
                    input.PostPointerMove(Vec2::Lerp(from_, to_, float(step_) / kDragMoves),
                                          kPointer);
                } else {
                    input.PostPointerUp(to_, kPointer);
                    phase_ = Phase::Idle;
                }
                return !failed_;
            case Phase::Clicking:
                input.PostPointerUp(from_, kPointer);
                phase_ = Phase::Idle;
                return !failed_;
            case Phase::Idle:
                break;
        }
        if (next_ >= script_.commands().size()) return !failed_;
        // Background work whose result was announced to the main thread lands before the next
        // line: a headless run's virtual clock outruns any thread, and the run must not depend
        // on how fast the machine is.
        while (engine_.mainThread().Announced() > 0) std::this_thread::yield();
        const ScriptCommand& c = script_.commands()[next_++];
        Start(c, loop);
        // A press waits for its own frame; a screenshot for the frame to be drawn.
        if (phase_ == Phase::Dragging || phase_ == Phase::Clicking) return !failed_;
        if (!pendingShot_.empty()) return !failed_;
    }
}

bool ScriptRunner::AfterFrame(Platform& platform) {
    if (pendingShot_.empty()) return true;
    std::string error;
    bool ok = platform.Screenshot(engine_, pendingShot_, error);
    if (ok) {
        Log::Info("screenshot written to " + pendingShot_);
    } else {
        Log::Error("script line " + std::to_string(pendingShotLine_) + ": " + error);
        failed_ = true;
    }
    // Cleared on failure too, so the shot is not tried again and later lines are not held.
    pendingShot_.clear();
    return ok;
}

}  // namespace engine
