#pragma once

#include <cstdint>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One move of one ball: a step of a stored solution or an entry of the undo history.
struct MoveInfo {
    std::int32_t ballId = 0;      ///< id of the ball that moved; default 0
    std::int32_t sourceTube = 0;  ///< id (1-based) of the tube the ball left; default 0
    std::int32_t targetTube = 0;  ///< id (1-based) of the tube the ball went to; default 0

    /// The fields as the level file names them, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(MoveInfo, ballId),
                          ENGINE_JSON_FIELD(MoveInfo, sourceTube),
                          ENGINE_JSON_FIELD(MoveInfo, targetTube)};
    }

    friend bool operator==(const MoveInfo&, const MoveInfo&) = default;
};

}  // namespace tumblix
