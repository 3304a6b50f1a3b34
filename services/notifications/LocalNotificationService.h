#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "services/notifications/IDesktopNotifier.h"
#include "services/notifications/INotificationService.h"

namespace engine {
class Engine;
}

namespace services::notifications {

/// Receives one trace line: its type ("notification") and its fields.
using NotificationTraceHook = std::function<void(std::string_view, const nlohmann::ordered_json&)>;

/// Settings of the local notification service.
struct LocalNotificationSetup {
    /// File that keeps the scheduled notifications and channels (JSON); required.
    std::filesystem::path file;
    /// Shows a notification whose time has come; may be null (nothing is shown).
    std::shared_ptr<IDesktopNotifier> notifier;
    /// Receives a "notification" line per schedule and cancel; may be empty.
    NotificationTraceHook trace;
    /// The wall clock; default std::chrono::system_clock::now.
    std::function<std::chrono::system_clock::time_point()> clock;
};

/// The desktop's local-notification service: what is scheduled is kept in a file of the data
/// folder (so it is visible, and cancelled at the next start), and a notification whose fire
/// time has passed is shown once through the desktop notifier while the game runs (in the
/// background too) and then dropped. Each schedule and cancel writes a trace line
/// {"type":"notification","action":"schedule"|"cancel","id":..,"title":..,"fireTime":..};
/// a cancel-all writes one cancel line per notification still held and then one with id "all".
/// The file is written after every change, or once at the end of a batch (engine::Files::Replace:
/// a new file renamed over it, so a failed write leaves the old one whole). A file that cannot be
/// read (not a regular file, over kMaxFileBytes, nested too deep, malformed) is logged and kept
/// beside as "<name>.corrupt"; the service starts empty.
/// The first channel registered of a run prepares the desktop notifier. Main thread only.
class LocalNotificationService final : public INotificationService {
  public:
    /// Loads the file of `setup` and checks for due notifications every frame of `engine`; a
    /// still window wakes when the next one is due.
    LocalNotificationService(engine::Engine& engine, LocalNotificationSetup setup);
    ~LocalNotificationService() override;
    LocalNotificationService(const LocalNotificationService&) = delete;
    LocalNotificationService& operator=(const LocalNotificationService&) = delete;

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification,
                         const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    void BeginBatch() override;
    bool EndBatch() override;

    /// Largest file of notifications read, in bytes: 32 MiB (10,000 reminders take ~3 MB).
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    /// Shows (and drops) every held notification whose fire time is not after now; returns how
    /// many were shown. Runs every frame; public for tests.
    int PostDue();
    /// Seconds from now until the earliest held notification is due (0 when one is due now),
    /// infinity when none is held: the engine's idle wait wakes for it (a wake source).
    double SecondsUntilNextDue() const;
    /// The notifications held now, in scheduling order.
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    /// The channels registered, in order.
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    /// What the file keeps: the scheduled notifications, the channels and the next id.
    struct Kept {
        std::vector<ScheduledNotification> scheduled;
        std::vector<NotificationChannel> channels;
        int nextId = 1;
    };
    /// Reads the text of the file (`source` names it in errors). Numbers are taken only as whole
    /// numbers in range (fire times held to the years the clock can count); throws a
    /// std::exception naming what is wrong when the text is malformed, nested too deep, of the
    /// wrong shape or holds a number out of range.
    static Kept Parse(std::string_view text, std::string_view source);

    /// The local date and time of `time` as text, e.g. "2026-12-25T20:00:00+0100".
    static std::string LocalTimeText(std::chrono::system_clock::time_point time);

  private:
    void Load();
    // Writes the file, or marks it to be written at the end of the batch; false when the write
    // failed (logged).
    bool Store();
    void TraceLine(std::string_view action, const nlohmann::ordered_json& id,
                   const ScheduledNotification* held) const;
    std::chrono::system_clock::time_point Now() const;

    engine::Engine& engine_;
    LocalNotificationSetup setup_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<NotificationChannel> channels_;
    int nextId_ = 1;
    int hookId_ = 0;
    int wakeId_ = 0;
    bool prepared_ = false;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
};

}  // namespace services::notifications
