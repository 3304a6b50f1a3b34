#pragma once

#include <cstdint>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One level's score in the player's progress.
struct PlayerLevelScore {
    /// Results reported for the level (wins and in-level restarts); default 0.
    std::int32_t playCount = 0;
    /// Best star count reached, 0 to 3; default 0.
    std::int32_t starCount = 0;

    /// Field by field.
    bool operator==(const PlayerLevelScore&) const = default;

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(PlayerLevelScore, playCount),
                          ENGINE_JSON_FIELD(PlayerLevelScore, starCount)};
    }
};

}  // namespace tumblix
