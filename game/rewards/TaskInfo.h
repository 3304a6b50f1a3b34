#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/rewards/TaskParameter.h"
#include "game/rewards/TaskTypes.h"

namespace tumblix {

/// One achievement definition of the definition file.
struct TaskInfo {
    /// Links progress records to the definition.
    std::int32_t taskId = 0;
    /// The kind of game event that counts.
    TaskTypes taskType{};
    /// The count at which the achievement is reached.
    std::int32_t target = 0;
    /// Key of the achievement (the text table names it by this key).
    std::string taskKey{};
    /// Conditions, all of which an input must meet.
    std::vector<TaskParameter> taskParameters{};

    /// The first condition named `parameter` (ordinal, case-sensitive), or null.
    const TaskParameter* GetTaskParameter(const std::string& parameter) const;
    /// True when every condition finds an entry of `paramList` with equal name and value.
    bool CheckTaskParameters(const std::vector<TaskParameter>& paramList) const;

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(TaskInfo, taskId),
                          ENGINE_JSON_FIELD(TaskInfo, taskType),
                          ENGINE_JSON_FIELD(TaskInfo, target), ENGINE_JSON_FIELD(TaskInfo, taskKey),
                          ENGINE_JSON_FIELD(TaskInfo, taskParameters)};
    }
};

}  // namespace tumblix
