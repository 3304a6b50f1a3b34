#pragma once

#include <cstdint>
#include <string_view>

namespace tumblix {

/// What coins are paid and spent for, in one place: a won level pays one coin a star, the
/// next-move hint costs kNextMoveCost, a rewarded video offered in its place pays kVideoReward.
/// Every change goes through the inventory's coin item and is logged as an analytics event of
/// its own (LogConstants::EVENT_COINS_EARNED / EVENT_COINS_SPENT: amount, reason, balance).
/// Without a coin item nothing changes and the calls return false. Main thread only.
class CoinLedger {
  public:
    /// Coins the next-move hint costs.
    static constexpr int kNextMoveCost = 10;
    /// Coins a rewarded video pays when the player has too few for the hint.
    static constexpr int kVideoReward = 20;

    /// Coins a won level pays for `stars` (3, 2, 1: one a star; 0 below one star).
    static int WinPayout(std::int32_t stars);
    /// The coins the player has; -1 without a coin item.
    static int Balance();
    /// Adds `amount` coins (above 0) for `reason` and logs it. With `save`, commits the change at
    /// once through the data store's SaveImmediate() (false when that failed); without, the
    /// caller's own SaveImmediate() right after takes it along (a win's save).
    static bool Earn(int amount, std::string_view reason, bool save);
    /// Takes `amount` coins for `reason` when the player has that many, logs it and commits it
    /// through SaveImmediate(); false (nothing taken) when there are too few.
    static bool Spend(int amount, std::string_view reason);
};

}  // namespace tumblix
