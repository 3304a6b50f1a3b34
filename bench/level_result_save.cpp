// The win's save: LevelManager::ReportGameResult (play count, best stars, then the data store's
// SaveImmediate() of every record into an SQLite preferences store), next to one fsync of a
// 4 KB file in the same folder (goal: the save costs at most three fsyncs, at every history).
// The argument is the player's history: the progress holds that many played levels (100, a
// player well into the game; 1,000 and 10,000, a long-time player) and the win replays the
// level in the middle of them. The new-level win wins the current level instead, a level with
// no entry yet: the record grows by that entry, which the stored text's reserve takes up (between
// the timed saves, the store is given back the history without it, so the reserve never runs
// out here; it is made afresh once in about 300 new levels at 10,000). The
// folder is $TUMBLIX_BENCH_DIR, or build/bench-data in the source tree (the disk the project lives
// on).
//
//   build/release/bin/bench_level_result_save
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

// The win's save after a history of range(0) played levels: a win of the level in the middle of
// it, or (`newLevel`) of the current level, which adds an entry.
void WinSave(benchmark::State& state, bool newLevel) {
    const int playedLevels = static_cast<int>(state.range(0));
    const int replayedLevel = playedLevels / 2;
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
    // The history is recorded first and saved once (as it would stand in the store).
    for (int level = 1; level <= playedLevels; ++level) {
        tumblix::PlayerLevelScore& score = levels->GetLevelScoreData(level);
        score.playCount = 1;
        score.starCount = 2;
    }
    levels->SetLevel(playedLevels + 1);
    tumblix::DataManager::Instance()->SaveImmediate();

    if (newLevel) {
        // Untimed: the history stands in the store again without the level the win adds.
        const int added = playedLevels + 1;
        for (auto _ : state) {
            state.PauseTiming();
            levels->levelData->levelDict.erase(added);
            levels->SetLevel(added);
            tumblix::DataManager::Instance()->SaveImmediate();
            state.ResumeTiming();
            levels->ReportGameResult(added, true, 3);
        }
    } else {
        for (auto _ : state) levels->ReportGameResult(replayedLevel, true, 3);
    }

    state.counters["LevelData_bytes"] =
        static_cast<double>(engine::Prefs::GetString("LevelData").size());
    state.counters["CommonData_bytes"] =
        static_cast<double>(engine::Prefs::GetString("CommonData").size());
    engine.Shutdown();
}

// Both saves over the same histories, in real time.
void PlayedLevels(benchmark::internal::Benchmark* b) {
    b->ArgName("played_levels")
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

void BM_WinSaveImmediate(benchmark::State& state) {
    WinSave(state, false);
}
BENCHMARK(BM_WinSaveImmediate)->Apply(PlayedLevels);

void BM_NewLevelWinSaveImmediate(benchmark::State& state) {
    WinSave(state, true);
}
BENCHMARK(BM_NewLevelWinSaveImmediate)->Apply(PlayedLevels);

BENCHMARK(bench::BM_Fsync4KFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatio(argc, argv,
                               {{"BM_WinSaveImmediate", "win save"},
                                {"BM_NewLevelWinSaveImmediate", "new-level win save"}});
}
