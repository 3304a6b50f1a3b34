/*
 * Tests an input against the record's definition and turns the count into a percentage and a
 * one-time unlock. CalculateProgress has to run after each change of the count.
 */
#include "game/rewards/ActiveTask.h"

#include "engine/core/Log.h"
#include "game/analytics/LogManager.h"

namespace tumblix {

std::vector<TaskParameter> ActiveTask::ConverToParamList(
    const std::vector<std::string>* taskParameters) {
    std::vector<TaskParameter> list;
    if (taskParameters == nullptr) return list;
    if (taskParameters->size() % 2 != 0) {
        engine::Log::Error("Wrong Parameter Count");
        return list;
    }
    for (std::size_t i = 0; i < taskParameters->size(); i += 2)
        list.push_back(TaskParameter{(*taskParameters)[i], (*taskParameters)[i + 1]});
    return list;
}

bool ActiveTask::CheckTask(TaskTypes taskType,
                           const std::vector<std::string>* taskParameters) const {
    if (taskInfo == nullptr) return false;
    const std::vector<TaskParameter> list = ConverToParamList(taskParameters);
    // An odd parameter list arrives here empty, so the input is still tested as one without
    // parameters.
    return taskType == taskInfo->taskType && taskInfo->CheckTaskParameters(list);
}

void ActiveTask::CalculateProgress() {
    if (taskInfo == nullptr) return;
    const std::int32_t target = taskInfo->target;
    // The stored isCompleted flag keeps the unlock from being reported again after a reload.
    if (currentValue >= target && !isCompleted) {
        isCompleted = true;
        LogManager::LogUnlockAchievement(std::to_string(taskId));
    }
    // Multiplies as double, since an int32 count times 100 could overflow. The result is not
    // capped: 3 of 8 gives 37.5, 10 of 8 gives 125.
    progress = target > 0 ? static_cast<float>(static_cast<double>(currentValue) * 100.0 / target)
                          : 100.0f;
}

}  // namespace tumblix
