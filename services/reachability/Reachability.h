#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/reachability/IReachabilityChecker.h"

namespace services::reachability {

/// The slot of the reachability checker on an engine (see engine::ServiceSlot).
using Reachability = engine::ServiceSlot<IReachabilityChecker>;

}  // namespace services::reachability
