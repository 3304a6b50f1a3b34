#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tumblix {

/// One analytics parameter value: text or a number.
using LogValue = std::variant<std::string, std::int64_t, double>;
/// Parameters of an analytics event by name. Operations take it by pointer; null is "none".
using LogParameters = std::map<std::string, LogValue>;

}  // namespace tumblix
