#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One name/value condition of an achievement definition.
struct TaskParameter {
    std::string Name{};
    std::string Value{};

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(TaskParameter, Name),
                          ENGINE_JSON_FIELD(TaskParameter, Value)};
    }
};

}  // namespace tumblix
