#pragma once

#include <cstdint>

namespace tumblix {

struct ActiveTask;

/// Applies an input to an achievement's progress.
class IAchievementHelper {
  public:
    virtual ~IAchievementHelper() = default;
    /// Adds `amount` to the record's count and refreshes its progress; 0 only refreshes.
    virtual void UpdateAchievementValue(ActiveTask& aTask, std::int32_t amount) = 0;
};

}  // namespace tumblix
