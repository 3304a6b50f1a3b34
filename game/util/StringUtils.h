#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblix {

/// String joining; each call builds its own string.
class StringUtils {
  public:
    /// The elements joined in order with nothing between them; absent elements add nothing.
    static std::string CombineStrings(
        std::initializer_list<std::optional<std::string_view>> parameters);
    /// The same for a list that may itself be absent (nullptr gives the empty string).
    static std::string CombineStrings(const std::vector<std::optional<std::string>>* parameters);
};

}  // namespace tumblix
