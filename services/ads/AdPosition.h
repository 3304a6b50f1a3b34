#pragma once

#include <optional>

namespace services::ads {

/// Where a banner sits on the screen, in the ad service's position numbering.
enum class AdPosition {
    Top = 0,          ///< full width along the top edge
    Bottom = 1,       ///< full width along the bottom edge
    TopLeft = 2,      ///< top-left corner
    TopRight = 3,     ///< top-right corner
    BottomLeft = 4,   ///< bottom-left corner
    BottomRight = 5,  ///< bottom-right corner
    Center = 6,       ///< the middle of the screen
};

/// The position with the service's number `number` (0..6), or none for any other number.
constexpr std::optional<AdPosition> AdPositionFromNumber(int number) {
    if (number < 0 || number > static_cast<int>(AdPosition::Center)) return std::nullopt;
    return static_cast<AdPosition>(number);
}

}  // namespace services::ads
