#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblix {

/// String joining through one shared builder. Main thread only.
class StringUtils {
  public:
    /// The elements joined in order with nothing between them; absent elements add nothing.
    static std::string CombineStrings(
        std::initializer_list<std::optional<std::string_view>> parameters);
    /// The same for a list that may itself be absent (nullptr gives the empty string).
    static std::string CombineStrings(const std::vector<std::optional<std::string>>* parameters);

  private:
    // Shared builder, cleared at the start of every call.
    static std::string sBuilder;
};

}  // namespace tumblix
