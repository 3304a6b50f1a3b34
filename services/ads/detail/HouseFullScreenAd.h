#pragma once

#include <string_view>

namespace services::ads::detail {

/// A house ad that covers the whole window while it is up (interstitial, rewarded video): it
/// can be answered the way a script answers the ad on screen.
class HouseFullScreenAd {
  public:
    virtual ~HouseFullScreenAd() = default;
    /// Answers the ad with "reward", "close" or "fail"; false for an unknown answer.
    virtual bool Answer(std::string_view answer) = 0;
};

}  // namespace services::ads::detail
