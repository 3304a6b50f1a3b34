#pragma once

#include <cstddef>
#include <string>

#include "engine/automation/Script.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Platform;
class RunLoop;
class SceneObject;

/// Plays a script into a running engine, frame by frame, as a player would: waits in unscaled
/// game time, pointer presses, moves and releases through the event system at the screen points
/// of named objects, keys, pause/resume/focus, quit, ad answers and screenshots. A drag is a
/// press, eight moves and a release on ten frames; a click a press and a release on two. A line
/// whose object cannot be found (or with no ad on screen) is skipped with a warning in the log
/// and a "script" line in the trace; the run goes on. Before each line the runner waits for the
/// background results announced to the main-thread queue (MainThreadQueue::Announce) to be
/// posted, so that a scripted run does not depend on the machine's speed.
class ScriptRunner {
  public:
    /// Number of frames with moves between the press and the release of a drag.
    static constexpr int kDragMoves = 8;
    /// Pointer id the script presses with (the first finger).
    static constexpr int kPointer = 0;

    /// Plays `script` into `engine` (which must outlive the runner).
    ScriptRunner(Script script, Engine& engine);

    /// Called by the loop before each frame: starts and advances commands that are due.
    /// Returns false when the script failed.
    bool BeforeFrame(RunLoop& loop);
    /// Called by the loop after each frame: writes screenshots asked for this frame. Returns
    /// false when one could not be written.
    bool AfterFrame(Platform& platform);

    /// True once every command has run.
    bool finished() const { return next_ >= script_.commands().size() && phase_ == Phase::Idle; }
    /// True after a command failed (a screenshot that could not be written).
    bool failed() const { return failed_; }

    /// The screen point (pixels, origin bottom-left) at the middle of what `object` draws: its
    /// own drawn rectangle, else the box around what its children draw, else its world position.
    static Vec2 ScreenPointOf(Engine& engine, const SceneObject& object);
    /// The topmost active object named `name` (the last one in draw order), or nullptr.
    static SceneObject* FindTopmost(Engine& engine, const std::string& name);

  private:
    enum class Phase { Idle, Waiting, Dragging, Clicking };

    bool Start(const ScriptCommand& command, RunLoop& loop);
    void Skip(const ScriptCommand& command, const std::string& why);

    Script script_;
    Engine& engine_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Idle;
    double waitUntil_ = 0;
    int step_ = 0;
    Vec2 from_{}, to_{};
    std::string pendingShot_;
    int pendingShotLine_ = 0;
    bool failed_ = false;
};

}  // namespace engine
