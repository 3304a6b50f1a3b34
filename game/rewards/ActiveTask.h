#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/rewards/TaskInfo.h"

namespace tumblix {

/// The player's progress on one achievement. Persisted: taskId, currentValue, isCompleted.
struct ActiveTask {
    std::int32_t taskId = 0;
    std::int32_t currentValue = 0;
    /// Percentage, set by CalculateProgress(); not persisted.
    float progress = 0.0f;
    /// The definition, looked up at load; null when it is gone. Not persisted; valid while the
    /// manager's definition list is unchanged.
    const TaskInfo* taskInfo = nullptr;
    bool isCompleted = false;
    /// Not read or written by the game.
    bool isChanged = false;

    /// True when the input matches the definition: same kind, and the conditions met by the
    /// name/value pairs of `taskParameters` (null: none). A record without a definition
    /// matches nothing.
    bool CheckTask(TaskTypes taskType, const std::vector<std::string>* taskParameters) const;
    /// progress = currentValue * 100 / target; on reaching the target the record is completed
    /// and the unlock is reported, once. A target of 0 or less counts as reached at once.
    void CalculateProgress();
    /// Name/value pairs to conditions; null gives none, an odd count logs "Wrong Parameter
    /// Count" and gives none.
    static std::vector<TaskParameter> ConverToParamList(
        const std::vector<std::string>* taskParameters);

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(ActiveTask, taskId),
                          ENGINE_JSON_FIELD(ActiveTask, currentValue),
                          ENGINE_JSON_FIELD(ActiveTask, isCompleted)};
    }
};

}  // namespace tumblix
