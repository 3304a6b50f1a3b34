#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyPuzzleData.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

/// The daily puzzle: makes today's board for the player's band off the frame (on a worker
/// thread; on the web page, which has no threads, a few milliseconds of the proof each frame),
/// hands it to the game scene as the selected level, and records its wins in DailyPuzzleData, saved
/// with the win's one transaction. The level progress is never touched. Main thread only.
class DailyPuzzleManager final : public SingletonComponent<DailyPuzzleManager> {
  public:
    /// The largest daily board: a band of 13 or 14 tubes plays 12, whose proof stays within
    /// tens of milliseconds (bench_daily_board), so no frame waits on the page.
    static constexpr std::int32_t kMaxDailyTubes = 12;
    /// Boards up to this size are made at once on the main thread: their worst proof takes
    /// about 2 ms (bench_daily_board), less than a thread's start, and a scripted run stays the
    /// same frame for frame. Larger ones go to the worker or the web page's slices.
    static constexpr std::int32_t kInlineTubes = 10;
    /// Seconds of the proof a frame of the web page may take (boards are expanded one at a
    /// time until it is spent; a board that takes longer still ends its step).
    static constexpr double kWebSliceSeconds = 0.004;
    /// The analytics events of the daily puzzle, with its day, tubes, par, moves and stars.
    static constexpr const char* kEventStarted = "DailyPuzzleStarted";
    static constexpr const char* kEventWon = "DailyPuzzleWon";

    /// The record; normally the very object the data store holds. Never null.
    std::shared_ptr<DailyPuzzleData> dailyData = std::make_shared<DailyPuzzleData>();

    /// Takes the record from the data store (a fresh one when it has none), bounded; a broken
    /// entry is logged and dropped, the rest kept.
    void LoadData() override;
    /// Hands the record to the data store (written with its next save).
    void SaveData() override;

    /// Today's day number: the run's fixed date when it has one, else the local date.
    std::int32_t Today() const;
    /// The tube count of today's board for a player whose current level is `currentLevel`:
    /// the board already won today keeps its size; else the size of the player's band, at
    /// most kMaxDailyTubes.
    std::int32_t TubesFor(std::int32_t currentLevel) const;
    /// Starts making today's board for the player unless it is made or being made.
    void Prepare();
    /// Prepare ahead of the player's tap: everywhere for boards made at once, on the desktop
    /// on the worker too; the web page makes larger ones only once asked for (Select), so that
    /// no level's frames carry the proof's slices.
    void PrepareAhead();
    /// Today's board for the player when made; null while it is being made (or could not be).
    const DailyBoard* Board() const;
    /// Prepares, and once the board is made selects it for the next attempt (GameManager's
    /// playingDaily); false while it is being made.
    bool Select();
    /// Records a win of today's board in `moves` moves with `stars` stars, logs kEventWon and
    /// commits every record in one transaction (DataManager::SaveImmediate).
    void RecordWin(std::int32_t stars, std::int32_t moves);
    /// Logs kEventStarted for an attempt at today's board.
    void LogStarted() const;

    /// A wait that holds once the manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override;
    /// On the web page: the next slice of the proof.
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    struct Job;
    engine::Routine StartUp();
    /// Lets the job go: a result still to come is dropped.
    void DropJob();
    /// Takes a made board (on the main thread).
    void Take(const DailyBoard& board);

    std::shared_ptr<Job> job_;
    std::optional<DailyBoard> board_;
    /// The board as the game scene's level record.
    LevelInfo level_;
};

}  // namespace tumblix
