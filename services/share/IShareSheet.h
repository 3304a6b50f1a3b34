#pragma once

#include <functional>

#include "services/share/ShareIntent.h"

namespace services::share {

/// The device's share sheet: starts the chooser for a send intent and says, later, whether the
/// text went somewhere. Android's chooser cannot tell what the player picks: it reports true once
/// it is up; a browser reports what really happened (shared, copied, cancelled, refused).
class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    /// Starts the chooser for `intent` (read during the call only). `done` (may be empty) runs
    /// once, on the main thread, at the call or later: true when the text was shared or copied.
    virtual void Share(const ShareIntent& intent, std::function<void(bool shared)> done) = 0;
};

}  // namespace services::share
