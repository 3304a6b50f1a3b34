/*
 * Loads achievement definitions and progress records, matches game events against the records and
 * stores the result. Loading comes before the manager reports ready, and writing is refused until
 * then, so a list not yet loaded cannot replace the stored one. Events change the records in
 * memory only; the caller has to follow with SaveData or WriteData. The records point into the
 * definition list, so every reload of the definitions must link them anew, as LoadData does.
 */
#include "game/rewards/AchievementManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "engine/resources/Resources.h"
#include "game/social/GooglePlayManager.h"

namespace tumblix {

namespace {

void LoadError(const std::string& message) {
    engine::Log::Exception("AchievementManager", "LoadData", message);
}

}  // namespace

void AchievementManager::OnStart() {
    LoadData();
    SetManagerReady();
}

void AchievementManager::LoadDefinitions() {
    taskList.clear();
    try {
        const std::optional<std::string> text = engine::Resources::LoadText(filePathGooglePlay);
        if (!text) {
            LoadError(std::string("the definition file ") + filePathGooglePlay + " is missing");
            return;
        }
        taskList = engine::json::Parse<std::vector<TaskInfo>>(
            *text, {.keys = engine::json::KeyMatch::IgnoreCase, .source = filePathGooglePlay});
    } catch (const std::exception& e) {
        LoadError(e.what());
        taskList.clear();
    }
}

void AchievementManager::LoadRecords() {
    // A missing key is no error: LoadData then gives each definition a fresh record.
    if (!engine::Prefs::HasKey(kStoreKey)) return;
    // Read record by record: a field that does not fit takes its default, the rest is kept.
    std::vector<std::string> badFields;
    std::string why;
    try {
        // Index 0 is the text alternative. Throwing for a number sends it down the same recovery
        // path as malformed JSON.
        if (engine::Prefs::Get(kStoreKey)->index() != 0)
            throw std::runtime_error(std::string("the value under \"") + kStoreKey +
                                     "\" is a number, not text");
        activeTaskList = engine::json::Parse<std::vector<ActiveTask>>(
            engine::Prefs::GetString(kStoreKey), {.source = kStoreKey, .fieldErrors = &badFields});
        for (const std::string& field : badFields) why += (why.empty() ? "" : "; ") + field;
        // A record whose id could not be read is left at 0, which no task has: it is dropped,
        // and the task's record is made afresh below like any missing one.
        if (!badFields.empty())
            std::erase_if(activeTaskList, [](const ActiveTask& r) { return r.taskId == 0; });
    } catch (const std::exception& e) {
        why = e.what();
        activeTaskList.clear();
    }
    // An empty reason means that everything was read, so the stored text is left alone.
    if (why.empty()) return;
    // The store's one rule: the raw text is kept aside, what could be read is saved over it.
    engine::RecoverUnreadable(
        {.key = kStoreKey, .who = "AchievementManager", .operation = "LoadData", .why = why},
        engine::json::Write(activeTaskList));
}

void AchievementManager::LoadData() {
    LoadDefinitions();
    LoadRecords();
    for (const TaskInfo& info : taskList) {
        // With definitions 1, 2, 3 and stored records 1, 3, a zero record for 2 is appended,
        // giving the order 1, 3, 2. Record order therefore need not follow definition order.
        if (!HasActiveTask(info.taskId))
            activeTaskList.push_back(ActiveTask{.taskId = info.taskId});
    }
    for (ActiveTask& record : activeTaskList) {
        // A record whose definition is gone gets null here but stays in the list and is written
        // back, so its progress is there again if the definition returns.
        record.taskInfo = GetTaskInfo(record.taskId);
        // An amount of 0 counts nothing; it refreshes the percentage, which is not stored.
        if (achievementHelper && record.taskInfo)
            achievementHelper->UpdateAchievementValue(record, 0);
    }
}

void AchievementManager::SaveData() {
    if (!IsReady()) return;
    WriteData();
    engine::Prefs::Save();
}

void AchievementManager::WriteData() {
    if (!IsReady()) return;
    engine::Prefs::SetString(kStoreKey, engine::json::Write(activeTaskList));
}

void AchievementManager::DataInputForTask(TaskTypes taskType, std::int32_t amount,
                                          const std::vector<std::string>* taskParameters) {
    // Completed records are left out, so their values stop growing and their subscribers hear no
    // more of them.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < activeTaskList.size(); ++i)
        if (!activeTaskList[i].isCompleted) open.push_back(i);
    // A copy, so that a subscriber may add or remove delegates from inside its callback without
    // upsetting the loop. One removed midway is still called until this input ends and must live
    // that long; one added midway first hears the next input.
    const std::vector<IAchievementSubscriber*> subscribers = subscribers_;
    for (const std::size_t index : open) {
        ActiveTask& record = activeTaskList[index];
        if (!record.CheckTask(taskType, taskParameters)) continue;
        // The helper runs first, so subscribers see the record with the new amount already
        // applied. They are told of a match even when there is no helper.
        if (achievementHelper) achievementHelper->UpdateAchievementValue(record, amount);
        for (IAchievementSubscriber* subscriber : subscribers)
            subscriber->AchievementChanged(record);
    }
}

const TaskInfo* AchievementManager::GetTaskInfo(std::int32_t taskId) const {
    for (const TaskInfo& info : taskList)
        if (info.taskId == taskId) return &info;
    return nullptr;
}

ActiveTask* AchievementManager::GetActiveTask(std::int32_t taskId) {
    for (ActiveTask& record : activeTaskList)
        if (record.taskId == taskId) return &record;
    return nullptr;
}

bool AchievementManager::HasActiveTask(std::int32_t taskId) const {
    return std::any_of(activeTaskList.begin(), activeTaskList.end(),
                       [taskId](const ActiveTask& r) { return r.taskId == taskId; });
}

void AchievementManager::AddDelegate(IAchievementSubscriber* subscriber) {
    if (subscriber == nullptr) return;
    subscribers_.push_back(subscriber);
}

void AchievementManager::RemoveDelegate(IAchievementSubscriber* subscriber) {
    if (subscriber == nullptr) return;
    // Only the first match goes. A subscriber added twice is called twice per change and needs two
    // removals.
    const auto it = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
    if (it != subscribers_.end()) subscribers_.erase(it);
}

void AchievementManager::SendDataToServerSide(const std::string& taskKey,
                                              const ActiveTask& activeTask) {
    (void)taskKey;
    (void)activeTask;
}

void AchievementManager::ShowAchievementsUI() {
    if (GooglePlayManager* platform = GooglePlayManager::Instance()) platform->ShowAchievementsUI();
}

}  // namespace tumblix
