#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "services/notifications/DbusDesktopNotifier.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace {

using services::notifications::DbusDesktopNotifier;

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kNotifications = "org.freedesktop.Notifications";

// A private session bus in a temporary folder: a dbus-daemon child of the test, ended by its
// pid when the test ends.
class PrivateBus {
  public:
    explicit PrivateBus(const std::filesystem::path& dir) : socket_(dir / "bus") {
        address_ = "unix:path=" + socket_.string();
        // Built before the fork, so the child has nothing left to do but exec.
        const std::string listen = "--address=" + address_;
        pid_ = fork();
        if (pid_ == 0) {
            // With --nofork the daemon stays in this very child, so pid_ is the process that the
            // destructor signals and waits for.
            execl(kDaemon, kDaemon, "--session", "--nofork", listen.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when the exec fails. _exit skips the exit handlers and stream flushes
            // that the child copied from the test process.
            _exit(127);
        }
        // The socket's file appears when the daemon binds it, a moment before it listens: up
        // means a client has been let in.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Asks every 5 ms and gives up after 20 seconds without throwing; a bus that never
        // answered is seen through up().
        while (!Answers() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~PrivateBus() {
        if (pid_ > 0) {
            // The wait after the signal reaps the child, so no zombie stays behind, and the daemon
            // is gone before the owner removes the folder with its socket.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool up() const { return pid_ > 0 && up_; }
    const std::string& address() const { return address_; }

  private:
    // One attempt to get in as a client: the connection must open and the bus must accept its
    // registration. The result stays in up_, so the last attempt before the constructor's loop
    // ends decides what up() says.
    bool Answers() {
        if (!std::filesystem::exists(socket_)) return false;
        DBusError error;
        dbus_error_init(&error);
        // A private connection belongs to the caller, who has to close it before dropping the last
        // reference; a shared one must not be closed by its user.
        DBusConnection* probe = dbus_connection_open_private(address_.c_str(), &error);
        up_ = probe && dbus_bus_register(probe, &error);
        if (probe) {
            dbus_connection_close(probe);
            dbus_connection_unref(probe);
        }
        dbus_error_free(&error);
        return up_;
    }

    std::filesystem::path socket_;
    std::string address_;
    pid_t pid_ = -1;
    bool up_ = false;
};

// Plays the desktop's notification daemon: owns the name and reads the Notify calls.
class NotificationDaemon {
  public:
    // Holds copies of the text, so it outlives the message it was read from.
    struct Notify {
        std::string app, icon, summary, body;
        std::int32_t expiry = 0;
    };

    explicit NotificationDaemon(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error)) {
            // Without queueing, a name that is already taken gives an error code instead of a
            // place in line, so owned_ is true only when this connection really receives the
            // calls.
            owned_ = dbus_bus_request_name(connection_, kNotifications, DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                           &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        }
        dbus_error_free(&error);
    }
    ~NotificationDaemon() {
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    NotificationDaemon(const NotificationDaemon&) = delete;
    NotificationDaemon& operator=(const NotificationDaemon&) = delete;

    bool owned() const { return owned_; }

    // The next Notify call within `seconds` of real time, or none.
    std::optional<Notify> Next(double seconds = 5.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // Blocks for at most 50 ms at a time, so the deadline is looked at again soon even on
            // a silent bus.
            dbus_connection_read_write(connection_, 50);
            // Empties the queue before blocking again. Other messages, such as the bus's own
            // signal that a name was acquired, are popped and dropped here. No reply goes out for
            // a Notify, and Show has returned before Next runs, so the tests expect Show to
            // succeed without an answer.
            while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
                std::optional<Notify> got;
                if (dbus_message_is_method_call(message, kNotifications, "Notify"))
                    got = Read(message);
                // Read has copied the strings by now; the pointers it got from libdbus end with
                // the message.
                dbus_message_unref(message);
                if (got) return got;
            }
        }
        return std::nullopt;
    }

  private:
    // The arguments: app name, replaced id, icon, summary, body, actions, hints, expiry.
    static std::optional<Notify> Read(DBusMessage* message) {
        DBusMessageIter it;
        if (!dbus_message_iter_init(message, &it)) return std::nullopt;
        // Takes one string and steps on. An argument of another type gives an empty text but is
        // still stepped over, so the fields after it keep their places.
        const auto text = [&it]() -> std::string {
            const char* value = "";
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING)
                dbus_message_iter_get_basic(&it, &value);
            dbus_message_iter_next(&it);
            return value;
        };
        Notify n;
        n.app = text();
        dbus_message_iter_next(&it);  // replaced id
        n.icon = text();
        n.summary = text();
        n.body = text();
        dbus_message_iter_next(&it);  // actions
        dbus_message_iter_next(&it);  // hints
        // Also catches a call with too few arguments: the iterator is then at its end, where the
        // type is not INT32, and Next goes on waiting as if nothing had come.
        if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_INT32) return std::nullopt;
        dbus_message_iter_get_basic(&it, &n.expiry);
        return n;
    }

    DBusConnection* connection_ = nullptr;
    bool owned_ = false;
};

class DbusDesktopNotifierTest : public tumblix::test::EngineFixture {
  protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can use
    // address() without checking bus_.
    void SetUp() override {
        if (!std::filesystem::exists(kDaemon)) GTEST_SKIP() << "no " << kDaemon;
        bus_.emplace(dir_.Path());
        ASSERT_TRUE(bus_->up()) << "the private bus did not come up";
    }
    void TearDown() override {
        // The engine side is taken down first, while the bus is still running.
        EngineFixture::TearDown();
        bus_.reset();
    }
    const std::string& address() const { return bus_->address(); }

  private:
    // Declared before bus_, so the folder is destroyed after the daemon that has its socket in it.
    tumblix::test::TempDir dir_;
    std::optional<PrivateBus> bus_;
};

TEST_F(DbusDesktopNotifierTest, AReminderReachesTheNotificationDaemon) {
    NotificationDaemon daemon(address());
    // Checked first, because a Show without an owner of the name would fail for a reason this test
    // is not about.
    ASSERT_TRUE(daemon.owned());
    DbusDesktopNotifier notifier(address());
    notifier.Prepare();
    EXPECT_TRUE(notifier.IsConnected());
    EXPECT_TRUE(
        notifier.Show("The tubes miss you", "A fresh level is waiting", "notify_icon_large"));

    const auto got = daemon.Next();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->app, "Tumblix");
    EXPECT_EQ(got->summary, "The tubes miss you");
    EXPECT_EQ(got->body, "A fresh level is waiting");
    EXPECT_EQ(got->icon, "notify_icon_large");
    // In the notification protocol -1 leaves the display time to the desktop.
    EXPECT_EQ(got->expiry, -1);
    EXPECT_TRUE(log().Texts(engine::LogLevel::Warning).empty());
}

// Shows that a failed Show is not final: the same notifier object, still connected to the same
// bus, succeeds once the name has an owner. The missing service counts as information, not as a
// warning.
TEST_F(DbusDesktopNotifierTest, ABusWithoutADaemonIsReportedOnceAndTriedAgainLater) {
    DbusDesktopNotifier notifier(address());
    notifier.Prepare();
    EXPECT_FALSE(notifier.Show("a", "b", ""));
    ASSERT_EQ(log().Texts(engine::LogLevel::Info).size(), 1u);
    EXPECT_NE(log().Texts(engine::LogLevel::Info)[0].find(kNotifications), std::string::npos);
    EXPECT_TRUE(log().Texts(engine::LogLevel::Warning).empty());

    // The daemon comes up later: the next reminder gets through, with no further line.
    NotificationDaemon daemon(address());
    ASSERT_TRUE(daemon.owned());
    EXPECT_TRUE(notifier.Show("later", "text", ""));
    const auto got = daemon.Next();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->summary, "later");
    // Still the single line from the first Show, so neither the recovery nor the second reminder
    // logged at this level.
    EXPECT_EQ(log().Texts(engine::LogLevel::Info).size(), 1u);
}

}  // namespace
