#pragma once

#include "engine/core/ServiceSlot.h"
#include "services/social/ISocialNetwork.h"

namespace services::social {

/// The slot of the social-network service on an engine (see engine::ServiceSlot).
using SocialNetwork = engine::ServiceSlot<ISocialNetwork>;

}  // namespace services::social
