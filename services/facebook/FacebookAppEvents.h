#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/facebook/IFacebookAppEvents.h"

namespace services::facebook {

/// The slot of the Facebook app-events service on an engine (see engine::ServiceSlot).
using FacebookAppEvents = engine::ServiceSlot<IFacebookAppEvents>;

}  // namespace services::facebook
