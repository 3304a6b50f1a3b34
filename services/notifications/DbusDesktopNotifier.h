#pragma once

#include <string>

#include "services/notifications/IDesktopNotifier.h"

struct DBusConnection;

namespace services::notifications {

/// Shows notifications through the desktop's notification service: the freedesktop interface
/// "org.freedesktop.Notifications" on the session bus (libdbus). The bus is the one named by
/// DBUS_SESSION_BUS_ADDRESS (or `busAddress`); nothing is started when there is none. When no
/// bus or no notification service is there, one warning line is logged at the first Show and
/// every Show answers false: the game goes on without desktop notifications.
class DbusDesktopNotifier final : public IDesktopNotifier {
  public:
    /// Name the notifications are shown under.
    static constexpr const char* kAppName = "Tumblix";
    /// `busAddress`: the bus to use; empty reads DBUS_SESSION_BUS_ADDRESS.
    explicit DbusDesktopNotifier(std::string busAddress = {});
    ~DbusDesktopNotifier() override;
    DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
    DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override;

  private:
    /// Connects once; false (logged once) when there is no bus or no notification service.
    bool Connect();

    std::string busAddress_;
    DBusConnection* connection_ = nullptr;
    bool tried_ = false;
};

}  // namespace services::notifications
