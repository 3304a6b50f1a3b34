#pragma once

#include <string>

namespace services::ads {

/// What a rewarded video pays when the user has earned it.
struct Reward {
    /// The reward's kind as the ad unit names it, e.g. "Hint".
    std::string type{};
    /// How much of it; default 0.
    double amount = 0.0;
};

}  // namespace services::ads
