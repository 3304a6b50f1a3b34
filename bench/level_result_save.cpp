// The win's save: LevelManager::ReportGameResult (play count, best stars, then the data store's
// SaveImmediate() of every record into an SQLite preferences store), next to one fsync of a
// 4 KB file in the same folder (goal: the save costs at most three fsyncs). The progress holds
// 100 played levels, as a player well into the game has. The folder is $TUMBLIX_BENCH_DIR, or
// build/bench-data in the source tree (the disk the project lives on).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FsyncBaseline.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/progress/LevelManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlayedLevels = 100;
constexpr int kReplayedLevel = 50;

void BM_WinSaveImmediate(benchmark::State& state) {
    const fs::path db = bench::BenchDir() / "level_result_save.db";
    bench::RemoveDatabase(db);
    engine::Engine engine(engine::EngineDesc{.prefs = std::make_unique<engine::SqlitePrefs>(db)});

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
}
BENCHMARK(BM_WinSaveImmediate)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK(bench::BM_Fsync4KFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatio(argc, argv, "BM_WinSaveImmediate", "win save");
}
