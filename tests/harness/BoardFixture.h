#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"
#include "game/rules/LevelInfo.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace tumblix {
class GameController;
class TubeController;
}  // namespace tumblix

namespace tumblix::test {

/// A headless game with an in-memory store, the real resources, the data store, level, game,
/// pop-up and bonus managers ready, and the content's game scene and pop-up templates
/// registered. The player has finished the first-level tutorial (clear CommonData's tutorial
/// list for a fresh player). Tests put their own levels in the level list, load "GameScene" on
/// one of them and drive it through the event system.
class BoardFixture : public EngineFixture {
  protected:
    /// The fixture on the shipped resources.
    BoardFixture() : EngineFixture(TestEngineDesc(TUMBLIX_SOURCE_DIR "/resources")) {}
    void SetUp() override;

    /// Makes `levels` the level manager's list (ids as given).
    void SetLevels(std::vector<LevelInfo> levels);
    /// Selects level `id` of the list and loads the game scene on it; returns once the
    /// controller has built the board (the frame after the load).
    void StartLevel(std::int32_t id);
    /// SetLevels({level}) and StartLevel(level.Id).
    void StartLevel(const LevelInfo& level);

    /// The game controller of the current scene.
    GameController& controller();
    /// The tube with this id (1-based) of the current board.
    TubeController& tube(std::int32_t id);
    /// Ball ids of a tube from the bottom up.
    std::vector<std::int32_t> Contents(std::int32_t tubeId);

    /// Screen point (pixels) of the centre of a tube.
    engine::Vec2 TubeScreenPoint(std::int32_t tubeId);
    /// Screen point of a fraction of the window (0..1 each way, origin bottom-left).
    static engine::Vec2 WindowPoint(float fx, float fy);

    /// Presses on a tube and moves far enough to begin a drag (frames run).
    void PressAndBeginDrag(std::int32_t tubeId);
    /// Moves the held pointer to a screen point in a few frames.
    void MovePointer(engine::Vec2 screen);
    /// A tap (press and release in place) on a tube's centre, or at a screen point.
    void Tap(std::int32_t tubeId);
    void TapAt(engine::Vec2 screen);
    /// Releases the held pointer where it is.
    void Release();
    /// A whole drag from one tube released over another.
    void Drag(std::int32_t fromTube, std::int32_t toTube);
    /// A whole drag from a tube released at a screen point.
    void DragTo(std::int32_t fromTube, engine::Vec2 screen);

    /// Runs frames until `condition` holds (at most `maxSeconds`) and returns the virtual
    /// seconds that passed; a negative value when it never held.
    double SecondsUntil(const std::function<bool()>& condition, double maxSeconds = 10.0);

    /// A level record; the ball list fills tubes 1, 2, ... and the rest start empty.
    static LevelInfo MakeLevel(std::int32_t id, std::int32_t tubeCount,
                               std::vector<std::vector<std::int32_t>> balls,
                               std::int32_t starMoveTarget = 10,
                               std::vector<MoveInfo> solution = {});

  private:
    PointerDriver pointer_{harness(), engine::kMousePointerId};
};

}  // namespace tumblix::test
