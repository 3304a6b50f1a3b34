#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "tests/harness/EngineHarness.h"

namespace engine {
class SceneObject;
}

namespace tumblix::test {

/// Drives one pointer through the engine's event system in virtual time: every press, move and
/// release is posted and followed by one frame, as a finger on a phone would produce them.
/// Screen points are pixels of the window (origin bottom-left); objects are aimed at through
/// the centre of their UI rectangle as the main camera shows it.
class PointerDriver {
  public:
    /// Drives pointer `pointerId` (0: the first touch) of `harness`'s engine.
    explicit PointerDriver(EngineHarness& harness, int pointerId = 0);

    /// The screen point at the centre of the object's rectangle (its position when it has none).
    engine::Vec2 ScreenPointOf(const engine::SceneObject* object) const;

    /// Presses at a point, then runs one frame.
    void Press(engine::Vec2 screen);
    /// Moves to a point in `steps` equal moves, one frame each.
    void MoveTo(engine::Vec2 screen, int steps = 1);
    /// Releases at a point, then runs one frame.
    void Release(engine::Vec2 screen);
    /// Cancels the held press, then runs one frame.
    void Cancel();

    /// Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
    /// Drag from the centre of one object to the centre of another.
    void Drag(const engine::SceneObject* from, const engine::SceneObject* to, int steps = 6);
    /// Press at the first point, move through the others (`stepsEach` frames to each), release
    /// at the last.
    void DragAlong(const std::vector<engine::Vec2>& points, int stepsEach = 3);
    /// Press and release at a point (two frames).
    void Click(engine::Vec2 screen);
    /// Press and release at the centre of the object.
    void Click(const engine::SceneObject* object);

    /// The last point this driver posted.
    engine::Vec2 position() const { return position_; }

  private:
    EngineHarness& harness_;
    int id_;
    engine::Vec2 position_{};
};

}  // namespace tumblix::test
