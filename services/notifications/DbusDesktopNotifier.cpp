/*
 * Sends notifications to the desktop as D-Bus method calls over a private session bus connection
 * that is opened on first need and then kept. Connect() opens the connection, registers it on the
 * bus and checks that the notification service is present; only a connection that passed all three
 * steps is stored in connection_. Show() goes through Connect() first, so a failed attempt is
 * repeated at the next call, while logged_ limits the log to one line per notifier.
 */
#include "services/notifications/DbusDesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace services::notifications {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// Let the desktop choose how long a reminder stays.
constexpr std::int32_t kDefaultExpiry = -1;

void LogUnavailable(bool& logged, const std::string& why) {
    if (logged) return;
    logged = true;
    // A desktop without a notification service is normal (a server, CI): one line, not a fault.
    engine::Log::Info("DbusDesktopNotifier --> no desktop notification service (" + why +
                      "); reminders are kept but not shown");
}

}  // namespace

DbusDesktopNotifier::DbusDesktopNotifier(std::string busAddress)
    : busAddress_(std::move(busAddress)) {}

// A connection opened as private belongs to this object alone, so libdbus wants it closed before
// the last reference is dropped; a shared one must not be closed.
DbusDesktopNotifier::~DbusDesktopNotifier() {
    if (connection_ != nullptr) {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

bool DbusDesktopNotifier::Connect() {
    if (connection_ != nullptr) return true;
    // Works on a copy, so busAddress_ stays empty and the environment is read afresh at each
    // attempt.
    std::string address = busAddress_;
    if (address.empty()) {
        const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (env != nullptr) address = env;
    }
    // No address: no session bus. libdbus could autolaunch one; a game must not.
    if (address.empty()) {
        LogUnavailable(logged_, "DBUS_SESSION_BUS_ADDRESS is not set");
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    // Opening alone does not join the bus: registering obtains the unique name and has to come
    // before other calls to the bus.
    if (connection == nullptr || !dbus_bus_register(connection, &error)) {
        // The message belongs to `error`, so it is logged before dbus_error_free releases it.
        LogUnavailable(logged_,
                       dbus_error_is_set(&error) ? error.message : "cannot connect to the bus");
        dbus_error_free(&error);
        if (connection != nullptr) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        return false;
    }
    // False both when the name has no owner and when the query failed; only a failed query sets
    // `error`, which decides the text logged.
    const bool present = dbus_bus_name_has_owner(connection, kService, &error);
    if (!present) {
        LogUnavailable(logged_, dbus_error_is_set(&error)
                                    ? error.message
                                    : std::string(kService) + " is not on the bus");
        dbus_error_free(&error);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return false;
    }
    connection_ = connection;
    return true;
}

bool DbusDesktopNotifier::Show(const std::string& title, const std::string& text,
                               const std::string& icon) {
    if (!Connect()) return false;
    DBusMessage* message = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (message == nullptr) return false;
    // libdbus takes the address of each value, for a string the address of its char pointer, hence
    // these locals.
    const char* appName = kAppName;
    const char* appIcon = icon.c_str();
    const char* summary = title.c_str();
    const char* body = text.c_str();
    const std::uint32_t replacesId = 0;
    const std::int32_t expiry = kDefaultExpiry;
    DBusMessageIter args;
    DBusMessageIter array;
    dbus_message_iter_init_append(message, &args);
    // The arguments must follow the signature of Notify, susssasa{sv}i, so even the empty arrays
    // below are written. The chain stops at the first append that fails.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appIcon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // No actions, no hints.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &array) &&
         dbus_message_iter_close_container(&args, &array);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &array) &&
         dbus_message_iter_close_container(&args, &array);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
    // Sent without waiting for the answer: the main thread never blocks on the desktop.
    ok = ok && dbus_connection_send(connection_, message, nullptr);
    // A queued message is held by the connection through its own reference, so this one is dropped
    // on success and failure alike.
    dbus_message_unref(message);
    if (ok) dbus_connection_flush(connection_);
    return ok;
}

}  // namespace services::notifications
