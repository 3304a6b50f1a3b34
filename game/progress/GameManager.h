#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

class GameController;

/// Holds what the game scene needs to start an attempt: the selected level, the current game
/// controller and the request to replay the stored solution. At its start it sets the frame
/// rate, keeps the screen on and switches multi-touch off. Main thread only.
class GameManager final : public SingletonComponent<GameManager> {
  public:
    /// Frames per second the app aims at.
    static constexpr int kTargetFrameRate = 60;

    /// The game controller of the current game scene; it registers itself when created.
    engine::Ref<GameController> gameController;
    /// The level the next or current attempt plays: a record of the level manager's list (valid
    /// while that manager lives), or null.
    const LevelInfo* selectedLevel = nullptr;
    /// The selected level is the daily puzzle's board (owned by the daily puzzle's manager), not
    /// a level of the list: its win goes to the daily puzzle's record, never to the level
    /// progress; default false.
    bool playingDaily = false;
    /// Open the level map over the next attempt once it starts (the way back from the daily
    /// puzzle); default false.
    bool openLevelMap = false;
    /// Replay the stored solution when the next attempt starts; default false.
    bool showLevelSolve = false;

    /// Selects the record of `level` (0: the current level) and leaves the daily puzzle. An id past
    /// the last level selects the last level, so progress beyond the end still opens a playable
    /// board; an id that no record carries (a level the loader skipped) selects the next level
    /// after it.
    void SelectLevel(std::int32_t level);

    /// A wait that holds once the game manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    /// Frame rate 60, screen never sleeps, multi-touch off; then ready.
    void OnStart() override;
};

}  // namespace tumblix
