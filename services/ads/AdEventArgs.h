#pragma once

namespace services::ads {

/// Arguments of the ad events that carry nothing (loaded, opening, closed, left application).
struct AdEventArgs {};

}  // namespace services::ads
