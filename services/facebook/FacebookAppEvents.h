#pragma once

#include <memory>

#include "services/facebook/IFacebookAppEvents.h"

namespace services::facebook {

/// The process-wide Facebook app-events service, installed once by the app (or a test), the
/// way the outside service is one static object.
class FacebookAppEvents {
  public:
    /// Installs `service`; null uninstalls.
    static void Install(std::shared_ptr<IFacebookAppEvents> service);
    /// The installed service; null when none is installed.
    static std::shared_ptr<IFacebookAppEvents> Service();
};

}  // namespace services::facebook
