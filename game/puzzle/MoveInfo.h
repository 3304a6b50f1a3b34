#pragma once

#include <cstdint>

namespace tumblix {

/// One move of one ball: a step of a stored solution or an entry of the undo history.
struct MoveInfo {
    std::int32_t ballId = 0;      ///< id of the ball that moved; default 0
    std::int32_t sourceTube = 0;  ///< id (1-based) of the tube the ball left; default 0
    std::int32_t targetTube = 0;  ///< id (1-based) of the tube the ball went to; default 0

    friend bool operator==(const MoveInfo&, const MoveInfo&) = default;
};

}  // namespace tumblix
