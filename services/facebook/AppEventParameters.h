#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace services::facebook {

/// One parameter value of an app event: text or a number.
using AppEventValue = std::variant<std::string, std::int64_t, double>;
/// Parameters of an app event by name.
using AppEventParameters = std::map<std::string, AppEventValue>;

}  // namespace services::facebook
