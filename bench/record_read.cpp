// Reading a stored progress record: LevelData with N levelDict entries parsed from its stored
// JSON text, for N from 1,000 to 100,000 (goal: linear, so 100,000 entries read in well under a
// second at every start). Complexity is reported by Google Benchmark (BigO).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/Records.h"
#include "game/progress/LevelData.h"

namespace {

std::string StoredProgress(std::int64_t entries) {
    tumblix::LevelData data;
    data.currentLevel = static_cast<std::int32_t>(entries);
    for (std::int32_t level = 1; level <= entries; ++level)
        data.levelDict[level] = tumblix::PlayerLevelScore{.playCount = level % 7, .starCount = 3};
    return engine::json::Write(data);
}

void BM_ReadLevelData(benchmark::State& state) {
    const std::string text = StoredProgress(state.range(0));
    for (auto _ : state) {
        tumblix::LevelData data;
        engine::json::ParseInto(text, data, {.source = "LevelData"});
        benchmark::DoNotOptimize(data.levelDict.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLevelData)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
