#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/ads/IAdService.h"

namespace services::ads {

/// The slot of the ad service on an engine (see engine::ServiceSlot).
using AdService = engine::ServiceSlot<IAdService>;

}  // namespace services::ads
