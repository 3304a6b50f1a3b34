#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/rewards/ActiveTask.h"
#include "game/rewards/IAchievementHelper.h"
#include "game/rewards/IAchievementSubscriber.h"
#include "game/rewards/TaskInfo.h"
#include "game/util/VelmoraConstants.h"

namespace tumblix {

/// The achievements: definitions from the resource file, the player's progress on each as one
/// record, persisted as a JSON list under "AchievementData". Game events come in through
/// DataInputForTask; every open record they match goes to the achievement helper (which counts
/// it) and to the subscribers. Starts by itself and waits for no other manager. Main thread
/// only.
class AchievementManager final : public SingletonComponent<AchievementManager> {
  public:
    static constexpr const char* filePathGooglePlay = "Json/Achievements_GooglePlay";
    static constexpr const char* filePathGameCenter = "Json/Achievements_GameCenter";
    /// Preferences key of the progress records.
    static constexpr const char* kStoreKey = VelmoraConstants::PLAYERPREFS_KEY_ACHIEVEMENT;

    /// Run for each record an input matched.
    using AchievementChangedEvent = std::function<void(ActiveTask& activeTask)>;

    /// The definitions, in file order.
    std::vector<TaskInfo> taskList;
    /// Applies inputs to the progress; null counts nothing.
    std::shared_ptr<IAchievementHelper> achievementHelper;

    /// Reads the definitions and the stored records, adds a record for every definition that
    /// has none and links each record to its definition. A missing or malformed definition file
    /// or stored list is logged ("AchievementManager :: LoadData :: Exception --> ...") and
    /// read as empty; an unreadable stored list is kept aside and replaced
    /// (engine::RecoverUnreadable).
    void LoadData() override;
    /// Once ready: writes the records under kStoreKey and flushes the store.
    void SaveData() override;
    /// Once ready: writes the records under kStoreKey without flushing (a caller's save that
    /// follows commits them with its own changes).
    void WriteData();
    /// Applies one game event to every open record it matches; `taskParameters` holds
    /// name/value pairs (null for none). Nothing is saved here.
    void DataInputForTask(TaskTypes taskType, std::int32_t amount,
                          const std::vector<std::string>* taskParameters);
    /// The first definition with `taskId`, or null.
    const TaskInfo* GetTaskInfo(std::int32_t taskId) const;
    /// The first record with `taskId`, or null; valid until the next load.
    ActiveTask* GetActiveTask(std::int32_t taskId);
    bool HasActiveTask(std::int32_t taskId) const;
    /// The records, in list order.
    const std::vector<ActiveTask>& activeTasks() const { return activeTaskList; }
    /// Adds (removes) a subscriber's AchievementChanged; null is ignored.
    void AddDelegate(IAchievementSubscriber* subscriber);
    void RemoveDelegate(IAchievementSubscriber* subscriber);
    /// The platform's achievements screen (GooglePlayManager::ShowAchievementsUI).
    void ShowAchievementsUI();

    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override;

  private:
    void SendDataToServerSide(const std::string& taskKey, const ActiveTask& activeTask);
    void LoadDefinitions();
    void LoadRecords();

    std::vector<ActiveTask> activeTaskList;
    std::vector<IAchievementSubscriber*> subscribers_;
};

}  // namespace tumblix
