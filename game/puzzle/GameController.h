#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/puzzle/GameState.h"
#include "game/rules/LevelInfo.h"
#include "game/rules/MoveInfo.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class TubeController;
class TubeGenerator;

/// Runs one attempt at a level, from the start of the game scene to the level-completed
/// pop-up: builds and fills the board, carries out the moves the drag and drop reports and
/// counts each one where it is made, tests the board for a win whenever it has changed, rates
/// the win with stars and reports it once. Keeps the undo history of the
/// last five moves, replays the stored solution on request and restarts the level by reloading
/// the scene. Once the win is detected the board takes no move, undo or hint.
class GameController : public engine::Component {
  public:
    /// Seconds the win routine waits before the tubes bounce, and after them.
    static constexpr float kPollInterval = 0.25f;
    /// Seconds from the start of the attempt to the start of a requested replay.
    static constexpr float kReplayStartDelay = 1.0f;
    /// Seconds between two moves of the replay.
    static constexpr float kReplayMoveInterval = 1.0f;
    /// Moves the undo history keeps.
    static constexpr std::size_t kMaxUndoHistory = 5;
    /// Seconds (unscaled) between two stores of the board while the player moves: a change
    /// is stored at once when the last store is this old, else when it becomes so, so that a
    /// crash or a kill loses at most this much play.
    static constexpr float kResumeStoreInterval = 1.0f;
    /// Moves above the target that still earn two stars.
    static constexpr std::int32_t kTwoStarMargin = 2;
    /// Delay step between the bounces of neighbouring tubes after a win, seconds.
    static constexpr float kWinBounceStagger = 0.1f;
    /// A tap-lifted ball floats this far above the mouth of its tube, in ball heights.
    static constexpr float kTapLiftBalls = 0.75f;
    /// Seconds a tap-lifted ball takes to rise (shortened with reduced motion).
    static constexpr float kTapLiftDuration = 0.12f;
    /// Seconds and strength (world units) of the shake of a tube that refuses a ball; reduced
    /// motion makes it shorter and smaller.
    static constexpr float kRefusedShakeDuration = 0.3f;
    static constexpr float kRefusedShakeStrength = 14.0f;

    /// The scene's tube generator; set in the scene.
    engine::Ref<TubeGenerator> tubeGenerator;
    /// Moves counted in this attempt; starts at 0. Each completed move adds one where it is
    /// made (CountMove()), an undo takes one back.
    std::int32_t moveCount = 0;
    /// The board's tubes in id order, as the tube generator built them.
    std::vector<TubeController*> tubeList;
    /// The tube the current or last drag began on.
    engine::Ref<TubeController> selectedTube;
    /// Current state; starts Idle.
    GameState gameState = GameState::Idle;
    /// The wait of the win routine: 0.25 s.
    engine::WaitForSeconds wfs{kPollInterval};
    /// Undo history, oldest first, at most five entries.
    std::vector<MoveInfo> lastMoveList;
    /// An undo was made in this attempt (the achievements count wins without one).
    bool undoUsed = false;
    /// The level being played: a record of the level manager's list, or nullptr before the
    /// attempt has started.
    const LevelInfo* levelInfo = nullptr;
    /// The first-level tutorial runs in this attempt.
    bool isTutorialActive = false;
    /// Top of the board area, world units: the drop columns of the top row reach up to it.
    /// Set by the scene; without it the columns end at the tubes' tops.
    float dropZoneTop = std::numeric_limits<float>::lowest();
    /// The tube whose top ball a tap lifted; empty when no ball waits for its second tap.
    engine::Ref<TubeController> tapLiftedTube;

    /// Takes the selected level, builds the board from it and starts the entrance animation
    /// (unless the tutorial runs).
    void InitializeGame();
    /// Moves the lifted ball `ballObject` from the selected tube into `tube`.
    void MoveBallToTube(engine::SceneObject* ballObject, TubeController* tube);
    /// Undoes the newest move of the history; false when the history is empty or the level is
    /// won.
    bool UndoLastMove();
    /// Makes `tube` the selected tube, lifts its top ball and enters Selected.
    void SelectTube(TubeController* tube);
    /// Puts the lifted ball back under its tube (a refused drop).
    void ReturnSelectedBallToTube();
    /// A lifted ball released over `target` (by a drag or a second tap): the move when the
    /// rules allow it; otherwise the ball goes back, and a full tube shakes with a buzz.
    /// Returns true for a move.
    bool DropSelectedBallOn(TubeController* target);
    /// A tap on a tube (nullptr: a tap outside every tube). With no ball lifted by a tap, lifts
    /// the tube's top ball; with one lifted, a tap on another tube drops it there and a tap on
    /// the same tube or outside puts it back.
    void TapTube(TubeController* tube);
    /// A tap at a screen point (pixels) outside any tube object: the tube whose drop column
    /// holds it, else outside.
    void TapAt(engine::Vec2 screen);
    /// The tube whose drop column holds this screen point (pixels), or nullptr.
    TubeController* TubeForDrop(engine::Vec2 screen) const;
    /// Shows the highlight on `chosen` alone (none for nullptr or the lifted ball's own tube).
    void ShowDropHighlight(TubeController* chosen);
    /// Sets the state.
    void ChangeState(GameState state) { gameState = state; }
    /// Leaves the attempt: optionally asks for an interstitial ad, returns the tubes and balls
    /// to their pools and loads the game scene again.
    void RestartGame(bool showInterstitial);
    /// True when the attempt is at the daily puzzle (GameManager::playingDaily).
    bool IsDaily() const;
    /// Leaves the attempt for the selection GameManager now holds (the daily puzzle or the way
    /// back from it): the tubes and balls go back to their pools and the game scene loads
    /// again. `keepResume`: the level's stored board stays (no restart of the level).
    void LeaveAttempt(bool keepResume);
    /// The first tube of `tubeList` with this id, or nullptr.
    TubeController* FindTubeWithId(std::int32_t tubeId) const;
    /// True once the win of this attempt is detected: from then on the board takes no move,
    /// undo or hint.
    bool IsLevelWon() const { return gameState == GameState::Completed; }
    /// True while the hint's replay of the stored solution runs: the board then takes no hand
    /// move (lift, drop, tap or undo), so nothing can stand in the way of the replay's moves.
    bool IsReplayRunning() const { return replayRunning; }
    /// The feedback of a hand move the board does not take: `tube` (may be null) shakes in
    /// place and the refusal buzzes.
    void RefuseHandMove(TubeController* tube);
    /// True when every tube is empty or full of one kind.
    bool CheckIsLevelCompleted() const;
    /// Stars for the current move count against the level's move target: 3, 2 or 1.
    std::int32_t CalculateLevelStar() const;
    /// Appends a move to the undo history, dropping the oldest beyond five.
    void AddLastMove(std::int32_t ballId, std::int32_t source, std::int32_t target);

    /// Asks for the stored solution to be replayed and restarts the level without an ad.
    void ShowLevelSolve();
    /// Replays the level's stored solution, one move a second, each move counted; the last
    /// one wins. Stops when the level is won.
    engine::Routine ShowLevelSolveRoutine();
    /// Development tool: 10,000 randomised play-outs of the level; writes "MinResult : " and
    /// the shortest length to the error log.
    void SolveLevel();
    /// One randomised play-out of the level; returns its length.
    std::int32_t SolveLevelRoutine();

    /// Keeps the board of an unfinished attempt (tubes, moves, undo history, undos left) under
    /// its own key; a board without moves (or a tutorial attempt) clears it, a won one keeps
    /// nothing.
    void StoreResumeBoard();
    /// Stores the board after a change, at most once per kResumeStoreInterval: at once when
    /// the last store is old enough, else by a routine when it is (changes in between are
    /// taken along).
    void ScheduleResumeStore();
    /// True when the attempt began on a stored board.
    bool resumed = false;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// Going to the background stores the board: the system may end the app there.
    void OnPause(bool paused) override;
    void OnQuit() override;

  private:
    /// Set for the run of ShowLevelSolveRoutine.
    bool replayRunning = false;
    /// Ends the replay's refusal of hand moves when the routine ends, however it ends.
    struct ReplayScope;
    /// A ball lifted by hand (a drag or a tap) goes back under its tube and stays there.
    void DropHandLift();
    /// The stored board of this level when it matches the level, else nothing (a mismatch is
    /// dropped with a warning).
    std::optional<std::vector<std::vector<std::int32_t>>> TakeResumeBoard();
    /// Puts a tap-lifted ball back into its tube and forgets the tap.
    void PutBackTapLiftedBall();
    /// The attempt's start: set-up, start event, then a requested replay after 1 s.
    engine::Routine StartGame();
    /// Counts one completed move and tests the changed board: the one place a move is counted.
    void CountMove();
    /// Declares the win when the board is sorted and the win is not declared yet.
    void TestForWin();
    /// Ends play on the won board: reports the result once and starts the win routine.
    void DeclareWin();
    /// After a win: the tubes bounce one after another, then the pop-up opens.
    engine::Routine LevelCompleteRoutine(std::int32_t starCount);
    /// Opens the starter tutorial when it is available; true when it was created.
    bool CreateStarterTutorial();
    /// Opens the level-completed pop-up with the result of this attempt.
    void OpenLevelCompletedPopUp(std::int32_t starCount);
    /// Sends the GameAnalytics progression event (start or complete) for the level.
    void SendProgressionEvent(bool completed) const;
    /// Waits `wait` seconds (unscaled), then stores the board.
    engine::Routine DelayedResumeStore(float wait);

    /// Unscaled time of the last store of the board; none yet.
    std::optional<float> lastResumeStore_;
    /// A delayed store is waiting.
    bool resumeStorePending_ = false;
};

}  // namespace tumblix
