#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/progress/ILevelSubscriber.h"
#include "game/progress/LevelData.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

/// Owns the level list read from the level file and the player's progress record LevelData:
/// the current level (the first level not yet won) and per level a play count and the best
/// stars. Records every result and saves at once. Main thread only.
class LevelManager final : public SingletonComponent<LevelManager> {
  public:
    /// Folder of the level file in the resources.
    static constexpr const char* fileFolder = "Json/";
    /// Name of the level file in that folder ("Json/Levels").
    static constexpr const char* kLevelFileName = "Levels";
    /// Levels up to this id log their start and result events ...
    static constexpr std::int32_t kLogEveryLevelUpTo = 150;
    /// ... and above it only every level whose id is a multiple of this.
    static constexpr std::int32_t kLogLevelMultiple = 5;

    /// The progress record; normally the very object the data store holds. Never null (a
    /// fresh record until the manager has loaded).
    std::shared_ptr<LevelData> levelData = std::make_shared<LevelData>();
    /// The level records in file order; filled when the manager starts.
    std::vector<LevelInfo> levelInfoList;

    /// Reads the level file and takes the progress record from the data store (a fresh record
    /// with an entry for level 1 when the store has none; a current level below 1 reads as 1).
    void LoadData() override;
    /// Once ready, hands the progress record to the data store (written with its next save).
    void SaveData() override;

    /// Records one result: the level's play count +1, the "LevelCompleted_<id>" event under
    /// the logging rule, the current level +1 when the current level was won, the best stars
    /// kept; then saves at once and, for a win, tells the LevelFinished subscribers
    /// (RecordGameResult, then SaveGameResult).
    void ReportGameResult(std::int32_t level, bool isSucceed, std::int32_t starCount);
    /// The first half of ReportGameResult: the result is counted in the progress record,
    /// nothing is saved. A win records what else it earns between the two halves, so that
    /// one save commits it all.
    void RecordGameResult(std::int32_t level, bool isSucceed, std::int32_t starCount);
    /// The second half: every record and item in one store transaction, the "is saved" line,
    /// and for a win the LevelFinished subscribers.
    void SaveGameResult(std::int32_t level, bool isSucceed);
    /// The largest Id of the level list; 0 when the list is empty.
    std::int32_t GetMaxLevel() const;
    /// True when `level` <= the current level (the current level counts, though not won yet).
    bool IsLevelPassed(std::int32_t level) const;
    /// The current level.
    std::int32_t GetCurrentLevel() const;
    /// The first record with Id `levelId` (0 stands for the current level), or null. The
    /// pointer stays valid while the manager lives (when the rest of a large level file comes
    /// in, the selected level's pointers move over to the same record of the whole list).
    const LevelInfo* GetLevelInfo(std::int32_t levelId) const;
    /// The score entry of `levelId`, created (0, 0) when missing.
    PlayerLevelScore& GetLevelScoreData(std::int32_t levelId);
    /// Sum of all play counts.
    std::int64_t GetTotalPlayCount() const;
    /// Sets the current level; nothing is saved by this call (development use).
    void SetLevel(std::int32_t level);

    /// True for level ids whose start and result events are logged: up to 150, then every
    /// multiple of 5.
    static bool IsLevelLogged(std::int32_t level);

    /// A wait that holds once the level manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

    /// Adds `subscriber`'s LevelFinished to the notification; null is ignored. The subscriber
    /// must be removed before it is destroyed.
    void AddDelegate(ILevelSubscriber* subscriber);
    /// Removes one earlier addition of `subscriber`; null is ignored.
    void RemoveDelegate(ILevelSubscriber* subscriber);

    /// True while only the first levels of a large level file are in the list; the rest
    /// comes in with a later frame, or at once when a lookup needs it.
    bool IsLevelListPartial() const { return restPending_; }
    /// Takes the rest of a partial level list: waiting for it when `wait`, else only when it
    /// is ready. Nothing when the list is whole.
    void CompleteLevelList(bool wait);

  protected:
    /// Starts the start-up routine: waits for the data store, loads, marks ready.
    void OnStart() override;
    /// Takes the rest of a partial level list once it is read.
    void OnUpdate() override;

  private:
    engine::Routine StartUp();
    void LoadLevelList();
    /// True when winning `level` is winning the current level: it is the current level, or the
    /// next playable one standing in for a current level the loader skipped.
    bool IsPlayedForCurrentLevel(std::int32_t level) const;
    /// The current level after a win of `level`: the next playable level, or level + 1.
    std::int32_t LevelAfter(std::int32_t level) const;

    /// The rest of the level file is still being read and checked.
    bool restPending_ = false;
    /// Error lines of the early levels, given already.
    std::size_t earlySkipped_ = 0;
    /// The early records, kept unchanged once the whole list has replaced them.
    std::vector<LevelInfo> earlyLevels_;
    /// Frames of the first board before the rest of a large level file is read.
    static constexpr int kRestReleaseFrames = 3;
    /// Frames the first board has stood so far (up to kRestReleaseFrames: the rest's reading
    /// was let begin).
    int restReleased_ = 0;

    std::vector<ILevelSubscriber*> levelFinished_;
};

}  // namespace tumblix
