#pragma once

#include <string>

namespace services::notifications {

/// Shows one notification on the desktop now.
class IDesktopNotifier {
  public:
    virtual ~IDesktopNotifier() = default;
    /// Gets ready to show (connects); says once in the log when nothing can be shown here.
    virtual void Prepare() {}
    /// Shows `title` and `text` with `icon` (an icon name, may be empty); false when nothing
    /// could be shown (no notification service on this desktop).
    virtual bool Show(const std::string& title, const std::string& text,
                      const std::string& icon) = 0;
};

}  // namespace services::notifications
