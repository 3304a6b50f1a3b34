#pragma once

#include <string>

#include "services/notifications/IDesktopNotifier.h"

struct DBusConnection;

namespace services::notifications {

/// Shows notifications through the desktop's notification service: the freedesktop interface
/// "org.freedesktop.Notifications" on the session bus (libdbus). The bus is the one named by
/// DBUS_SESSION_BUS_ADDRESS (or `busAddress`); nothing is started when there is none. The
/// connection is made by Prepare() or the first Show; when no bus or no notification service is
/// there, one warning line is logged, and each later Show tries again quietly (the desktop may
/// start its service later) and answers false while there is none: the game goes on without
/// desktop notifications.
class DbusDesktopNotifier final : public IDesktopNotifier {
  public:
    /// Name the notifications are shown under.
    static constexpr const char* kAppName = "Tumblix";
    /// `busAddress`: the bus to use; empty reads DBUS_SESSION_BUS_ADDRESS.
    explicit DbusDesktopNotifier(std::string busAddress = {});
    ~DbusDesktopNotifier() override;
    DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
    DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

    void Prepare() override { Connect(); }
    bool Show(const std::string& title, const std::string& text, const std::string& icon) override;
    /// True while connected to a bus with a notification service.
    bool IsConnected() const { return connection_ != nullptr; }

  private:
    /// Connects unless connected; false when there is no bus or no notification service
    /// (logged the first time only).
    bool Connect();

    std::string busAddress_;
    DBusConnection* connection_ = nullptr;
    bool logged_ = false;
};

}  // namespace services::notifications
