#pragma once

#include "services/share/ShareIntent.h"

namespace services::share {

/// The device's share sheet: starts the chooser for a send intent. What the player picks is not
/// reported back.
class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    /// Starts the chooser for `intent` (read during the call only).
    virtual void Share(const ShareIntent& intent) = 0;
};

}  // namespace services::share
