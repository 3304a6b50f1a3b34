// The win's save: LevelManager::ReportGameResult (play count, best stars, then the data store's
// SaveImmediate() of every record into an SQLite preferences store), next to one fsync of a
// 4 KB file in the same folder (goal: the save costs at most three fsyncs). The progress holds
// 100 played levels, as a player well into the game has. The folder is $TUMBLIX_BENCH_DIR, or
// build/bench-data in the source tree (the disk the project lives on).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/progress/LevelManager.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFsyncBytes = 4096;
constexpr int kPlayedLevels = 100;
constexpr int kReplayedLevel = 50;

fs::path BenchDir() {
    const char* dir = std::getenv("TUMBLIX_BENCH_DIR");
    fs::path path =
        dir != nullptr ? fs::path(dir) : fs::path(TUMBLIX_SOURCE_DIR) / "build" / "bench-data";
    fs::create_directories(path);
    return path;
}

void BM_WinSaveImmediate(benchmark::State& state) {
    const fs::path db = BenchDir() / "level_result_save.db";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
    engine::Engine engine;
    engine::Prefs::Use(std::make_unique<engine::SqlitePrefs>(db));

    tumblix::DataManager::Instance()->AddDataType<tumblix::LevelData>("LevelData");
    tumblix::LevelManager* levels = tumblix::LevelManager::Instance();
    for (int frame = 0; frame < 10 && !levels->IsReady(); ++frame) engine.Tick(1.0f / 60.0f);
    if (!levels->IsReady()) {
        state.SkipWithError("the managers did not start");
        return;
    }
    for (int level = 1; level <= kPlayedLevels; ++level) levels->ReportGameResult(level, true, 2);

    for (auto _ : state) levels->ReportGameResult(kReplayedLevel, true, 3);

    state.counters["LevelData_bytes"] =
        static_cast<double>(engine::Prefs::GetString("LevelData").size());
    state.counters["CommonData_bytes"] =
        static_cast<double>(engine::Prefs::GetString("CommonData").size());
    engine.Shutdown();
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_WinSaveImmediate)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Fsync4KFile(benchmark::State& state) {
    const fs::path file = BenchDir() / "level_result_fsync_4k.bin";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::vector<char> block(kFsyncBytes, 'f');
    for (auto _ : state) {
        ++block[0];
        if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
            fsync(fd) != 0)
            state.SkipWithError("write or fsync failed");
    }
    close(fd);
    fs::remove(file);
}
BENCHMARK(BM_Fsync4KFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the save's cost in fsyncs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void PrintRatio() const {
        auto save = times_.find("BM_WinSaveImmediate");
        auto sync = times_.find("BM_Fsync4KFile");
        if (save == times_.end() || sync == times_.end() || sync->second <= 0) return;
        std::printf("win save = %.1f us, fsync of %zu B = %.1f us: %.2f fsyncs (goal <= 3)\n",
                    save->second, kFsyncBytes, sync->second, save->second / sync->second);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("data folder: %s\n", BenchDir().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
