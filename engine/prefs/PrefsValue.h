#pragma once

#include <string>
#include <variant>

namespace engine {

/// One stored preference: a string, a 32-bit integer or a float, in that index order.
using PrefsValue = std::variant<std::string, int, float>;

}  // namespace engine
