/*
 * Looks up an achievement's conditions and tests them against the parameters of an input.
 */
#include "game/rewards/TaskInfo.h"

#include <algorithm>

namespace tumblix {

const TaskParameter* TaskInfo::GetTaskParameter(const std::string& parameter) const {
    for (const TaskParameter& p : taskParameters)
        if (p.Name == parameter) return &p;
    return nullptr;
}

bool TaskInfo::CheckTaskParameters(const std::vector<TaskParameter>& paramList) const {
    // Without conditions any input passes. Extra entries do no harm: the condition Stars=3 accepts
    // Stars=3 with Undo=None.
    return std::all_of(taskParameters.begin(), taskParameters.end(), [&](const TaskParameter& c) {
        return std::any_of(paramList.begin(), paramList.end(), [&](const TaskParameter& p) {
            return p.Name == c.Name && p.Value == c.Value;
        });
    });
}

}  // namespace tumblix
