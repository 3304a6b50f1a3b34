// A leave, a return and a quit with N reminders kept by the desktop's notification service:
// N schedules, then N cancels by id and a cancel-all, then N schedules again (what the reminder
// manager does at a pause, a resume and the quit). Batched, the file is written once per step;
// unbatched (the old way), once per schedule and cancel, so the cost grows with N squared.
// The file lives in $TUMBLIX_BENCH_DIR, or build/bench-data in the source tree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/support/FsyncBaseline.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/notifications/NotificationBatch.h"

namespace {

namespace notify = services::notifications;
using Clock = std::chrono::system_clock;

void LeaveReturnQuit(notify::LocalNotificationService& service, int count, bool batched) {
    const auto schedule = [&](std::vector<int>& ids) {
        std::optional<notify::NotificationBatch> batch;
        if (batched) batch.emplace(service);
        for (int i = 0; i < count; ++i)
            ids.push_back(
                service.SendNotification({.title = "Come back",
                                          .text = "Your tubes are waiting",
                                          .smallIcon = "icon_0",
                                          .largeIcon = "icon_1",
                                          .fireTime = Clock::now() + std::chrono::hours(24 + i),
                                          .number = 1},
                                         "max"));
    };
    std::vector<int> ids;
    schedule(ids);  // the pause
    {
        std::optional<notify::NotificationBatch> batch;  // the resume
        if (batched) batch.emplace(service);
        for (int id : ids) service.CancelNotification(id);
        service.CancelAllNotifications();
    }
    ids.clear();
    schedule(ids);  // the quit
}

void BM_RemindersLeaveReturnQuit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool batched = state.range(1) != 0;
    const std::filesystem::path file = bench::BenchDir() / "reminders" / "scheduled.json";
    std::filesystem::remove(file);
    engine::Engine engine;
    notify::LocalNotificationService service(
        engine, {.file = file, .notifier = nullptr, .trace = {}, .clock = {}});
    service.RegisterNotificationChannel({.id = "max"});
    for (auto _ : state) LeaveReturnQuit(service, count, batched);
    state.counters["reminders"] = count;
    state.SetLabel(batched ? "one write per step" : "one write per change");
}
BENCHMARK(BM_RemindersLeaveReturnQuit)
    ->ArgsProduct({{1000, 10000}, {1}})
    ->Args({250, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
