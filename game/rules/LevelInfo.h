#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/rules/MoveInfo.h"

namespace tumblix {

/// One level of the level file. A new record has every integer 0 and both lists empty.
struct LevelInfo {
    std::int32_t Id = 0;              ///< level number; levels are looked up by it; default 0
    std::int32_t TubeCount = 0;       ///< tubes on the board, at least 4; default 0
    std::int32_t StarMoveTarget = 0;  ///< largest move count that still earns three stars
    std::int32_t Difficulty = 0;      ///< carried with the record; no behaviour depends on it
    /// Starting contents: element i fills tube id i + 1, ball ids from the bottom slot up.
    /// Tubes past the end of the list start empty.
    std::vector<std::vector<std::int32_t>> BallList;
    /// A stored solution, in the order the moves are made.
    std::vector<MoveInfo> SolveInfo;

    /// The fields as the level file names them, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(LevelInfo, Id),
                          ENGINE_JSON_FIELD(LevelInfo, TubeCount),
                          ENGINE_JSON_FIELD(LevelInfo, StarMoveTarget),
                          ENGINE_JSON_FIELD(LevelInfo, Difficulty),
                          ENGINE_JSON_FIELD(LevelInfo, BallList),
                          ENGINE_JSON_FIELD(LevelInfo, SolveInfo)};
    }

    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
};

}  // namespace tumblix
