#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/Board.h"

namespace tumblix {

/// One tube of the randomised solver's board: ball ids and two derived flags kept up to date
/// by every change, so the solver reads flags instead of scanning tubes. The flags follow the
/// rules model (Board.h); the tests check them against it.
class TubeInfo {
  public:
    /// Capacity of a model tube.
    static constexpr std::int32_t kCapacity = kTubeCapacity;

    std::int32_t tubeId = 0;             ///< tube id, 1 upwards
    std::vector<std::int32_t> ballList;  ///< ball ids from the bottom up; last is the top ball
    bool hasSameBalls = false;           ///< not empty and every ball has the same id
    bool isCompleted = false;            ///< not empty and settled (TubeSettled)

    TubeInfo() = default;
    /// A tube with the given id and contents, flags already refreshed.
    TubeInfo(std::int32_t id, std::vector<std::int32_t> balls);

    /// Recomputes both flags from ballList.
    void Refresh();
    /// The top ball id, or -1 for an empty tube.
    std::int32_t GetBallOnTop() const { return ballList.empty() ? -1 : ballList.back(); }
    /// True while the tube holds fewer than kCapacity balls.
    bool HasAvailableSlot() const { return HasRoom(ballList.size()); }
    /// True when the tube holds no ball.
    bool IsEmpty() const { return ballList.empty(); }
    /// Removes the top ball (nothing on an empty tube), then refreshes the flags.
    void RemoveBall();
    /// Appends a ball on top without a capacity check, then refreshes the flags.
    void AddBall(std::int32_t ballId);
};

}  // namespace tumblix
