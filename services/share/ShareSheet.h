#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/share/IShareSheet.h"

namespace services::share {

/// The slot of the share sheet on an engine (see engine::ServiceSlot).
using ShareSheet = engine::ServiceSlot<IShareSheet>;

}  // namespace services::share
