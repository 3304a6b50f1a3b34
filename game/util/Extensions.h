#pragma once

#include <chrono>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tumblix {

/// Time and list helpers.
class Extensions {
  public:
    /// Whole seconds (fraction cut toward zero) from 1970-01-01 00:00:00 UTC to `value`.
    /// 64 bits wide, so dates after 2038 do not wrap.
    static std::int64_t ToUnixTimestamp(std::chrono::system_clock::time_point value);

    /// The same for a civil time of the device's time zone (a local or unspecified time),
    /// converted to universal time first.
    static std::int64_t ToUnixTimestamp(
        std::chrono::local_time<std::chrono::system_clock::duration> value);

    /// A new list with the first occurrence of each distinct element, in list order.
    template <class T>
    static std::vector<T> RemoveDuplicates(const std::vector<T>& list) {
        std::vector<T> result;
        std::unordered_set<T> seen;
        for (const T& item : list)
            if (seen.insert(item).second) result.push_back(item);
        return result;
    }
};

}  // namespace tumblix
